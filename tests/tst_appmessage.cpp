// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "core/appmessage.h"
#include "core/config.h"

#include <QtTest>

// Checks the wording of the program's message boxes: the text chosen by a message code, the title
// chosen by a title kind, and the version numbers shown in the About box. Most cases are table
// rows, where a _data slot fills the columns and the slot of the same name fetches them for one
// comparison. The remaining slots cover what a table shows badly: whether the caller's extra
// string survives a call, how the About lines are laid out, and that the About text follows the
// current catalogue version, a shared value which its test changes and puts back.
class TestAppMessage final : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void titles_data();
    void titles();
    void extraIsKeptExceptForCode13();
    void catalogueVersion_data();
    void catalogueVersion();
    void aboutText();
    void aboutUsesCurrentCatalogueVersion();
};

// Code and kind are separate columns because they act separately: the code picks the text, the
// kind picks the title. Trailing spaces in the expected strings count, since the comparison is
// exact.
void TestAppMessage::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("1 unreachable") << 1 << 3 << QString()
        << QStringLiteral("Server could not be found or there is not an Internet connection ")
        << QStringLiteral("Alvora - Failed to Connect");
    // Kind 0 adds no word of its own, so with an empty extra the title stops after the dash and
    // space.
    QTest::newRow("2 no updates, bare title") << 2 << 0 << QString()
        << QStringLiteral("No updates found at this time") << QStringLiteral("Alvora - ");
    QTest::newRow("3 downloaded") << 3 << 0 << QString()
        << QStringLiteral("Update downloaded successfuly") << QStringLiteral("Alvora - ");
    QTest::newRow("6 no web service") << 6 << 0 << QString()
        << QStringLiteral("This organization does not have a web service") << QStringLiteral("Alvora - ");
    QTest::newRow("8 busy") << 8 << 3 << QString()
        << QStringLiteral("The server may be busy or no Internet connection is present. Please try again later")
        << QStringLiteral("Alvora - Failed to Connect");
    QTest::newRow("9 resumed") << 9 << 0 << QString()
        << QStringLiteral("Normal operation can be resumed") << QStringLiteral("Alvora - ");
    QTest::newRow("10 mail server") << 10 << 3 << QString()
        << QStringLiteral("Failed to contact mail server. Press Send to retry") << QStringLiteral("Alvora - Failed to Connect");
    QTest::newRow("11 unavailable") << 11 << 3 << QString()
        << QStringLiteral("This service is unavailable at this time. Please try again later")
        << QStringLiteral("Alvora - Failed to Connect");
    QTest::newRow("12 sent") << 12 << 0 << QString() << QStringLiteral("Notice sent. Thank you") << QStringLiteral("Alvora - ");
    // Code 13 is the one that puts extra into the text: "120.50" appears after the dollar sign,
    // and the title stays without it.
    QTest::newRow("13 maximum donation") << 13 << 2 << QStringLiteral("120.50")
        << QStringLiteral("With the present options the maximum donation is: $120.50   ")
        << QStringLiteral("Alvora - Input Error");
    // An empty amount is not replaced by anything; the dollar sign and the three closing spaces
    // remain.
    QTest::newRow("13 empty amount") << 13 << 2 << QString()
        << QStringLiteral("With the present options the maximum donation is: $   ") << QStringLiteral("Alvora - Input Error");
    QTest::newRow("14 newer local catalogue") << 14 << 2 << QString()
        << QStringLiteral("Your local database seems to be newer than the one at our server and that is not possible.") + crlf
               + QStringLiteral("We sugest you to reinstall the software after checking for viruses.") + crlf
               + QStringLiteral("Select Go to ALV web site from the Help menu to download a clean copy")
        << QStringLiteral("Alvora - Input Error");
    QTest::newRow("55 barred") << 55 << 0 << QString() << QString() << QStringLiteral("Alvora - ");
    // A code without a text gives an empty one, yet the title still follows the kind. The number
    // in it stays 0 and does not show the code, 4.
    QTest::newRow("unknown 4") << 4 << 1 << QString() << QString() << QStringLiteral("Alvora - Recoverable Error #0");
    // Here extra is not used up by the text, so it lands at the end of the title, bringing its own
    // leading space.
    QTest::newRow("unknown 255 with extra") << 255 << 4 << QStringLiteral(" (x)") << QString()
        << QStringLiteral("Alvora - Suspicious Error (x)");
    QTest::newRow("0") << 0 << 0 << QString() << QString() << QStringLiteral("Alvora - ");
}

void TestAppMessage::messages()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(QString, extra);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // The columns are plain int; the casts select the call that takes raw byte values, which is
    // how codes and kinds outside the named ones, such as 255, can be passed.
    const AppMessage message = BuildAppMessage(quint8(code), quint8(kind), extra);
    QCOMPARE(message.text, text);
    QCOMPARE(message.title, title);
}

void TestAppMessage::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << QString() << QStringLiteral("Alvora - ");
    QTest::newRow("about") << 0 << QStringLiteral("About") << QStringLiteral("Alvora - About");
    QTest::newRow("1") << 1 << QString() << QStringLiteral("Alvora - Recoverable Error #0");
    QTest::newRow("2") << 2 << QString() << QStringLiteral("Alvora - Input Error");
    QTest::newRow("3") << 3 << QString() << QStringLiteral("Alvora - Failed to Connect");
    QTest::newRow("4") << 4 << QString() << QStringLiteral("Alvora - Suspicious Error");
    // A kind beyond 4 is treated like 0: no word, and no failure. The row for 255 shows that extra
    // is still appended.
    QTest::newRow("5") << 5 << QString() << QStringLiteral("Alvora - ");
    QTest::newRow("255 with extra") << 255 << QStringLiteral("x") << QStringLiteral("Alvora - x");
    // Extra is joined on without a separator, so the caller supplies the colon and space.
    QTest::newRow("word then extra") << 3 << QStringLiteral(": relay") << QStringLiteral("Alvora - Failed to Connect: relay");
}

void TestAppMessage::titles()
{
    QFETCH(int, kind);
    QFETCH(QString, extra);
    QFETCH(QString, title);
    QCOMPARE(AppMessageTitle(quint8(kind), extra), title);
}

// AppMessageText takes extra by reference and may change it. Code 13 empties it, having moved the
// amount into the text, which is why the title of that message does not repeat it.
void TestAppMessage::extraIsKeptExceptForCode13()
{
    QString extra = QStringLiteral("120.50");
    AppMessageText(AppMessageCode::MaximumDonation, extra);
    QVERIFY(extra.isEmpty());

    QString about = QStringLiteral("About");
    // The same string must still be there when the title is made, or the title would lose the word
    // About.
    const AppMessage message = BuildAppMessage(AppMessageCode::About, AppMessageTitleKind::Plain, about);
    QCOMPARE(about, QStringLiteral("About"));
    QCOMPARE(message.title, QStringLiteral("Alvora - About"));

    QString other = QStringLiteral("kept");
    AppMessageText(AppMessageCode::ServerNotFound, other);
    QCOMPARE(other, QStringLiteral("kept"));
}

// The version is rounded to four decimals and written as whole part, first decimal, then the other
// three: 1.0023 becomes 1.0.023.
void TestAppMessage::catalogueVersion_data()
{
    QTest::addColumn<float>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0023") << 1.0023f << QStringLiteral("1.0.023");
    QTest::newRow("1.0024") << 1.0024f << QStringLiteral("1.0.024");
    // A whole part of zero is left out, so the text starts with the dot.
    QTest::newRow("zero") << 0.0f << QStringLiteral(".0.000");
    QTest::newRow("12.5") << 12.5f << QStringLiteral("12.5.000");
    QTest::newRow("1") << 1.0f << QStringLiteral("1.0.000");
    QTest::newRow("fifth decimal rounds") << 2.00006f << QStringLiteral("2.0.001");
    // Rounding comes before the split: 1.99996 becomes 2.0000 and carries into the whole part,
    // instead of leaving 1 in front of rounded decimals.
    QTest::newRow("rounds up to the next whole") << 1.99996f << QStringLiteral("2.0.000");
    QTest::newRow("below one") << 0.1234f << QStringLiteral(".1.234");
    QTest::newRow("negative") << -1.5f << QStringLiteral("-1.5.000");
    // Values that are not finite, or far too large, come out the same as zero.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << QStringLiteral(".0.000");
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << QStringLiteral(".0.000");
    QTest::newRow("huge") << 3e38f << QStringLiteral(".0.000");
}

void TestAppMessage::catalogueVersion()
{
    QFETCH(float, version);
    QFETCH(QString, text);
    QCOMPARE(FormatCatalogueVersion(version), text);
}

void TestAppMessage::aboutText()
{
    const QString text = AboutText(1, 0, 1.0023f);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so splitting yields an empty eighth item after the seven lines.
    QCOMPARE(lines.size(), 8);   // seven lines, each ended by CR LF
    QCOMPARE(lines.at(0), QStringLiteral("          Alvora        Version 1.0"));
    QCOMPARE(lines.at(1), QStringLiteral("          Database          Version 1.0.023"));
    QCOMPARE(lines.at(2), QString());
    QVERIFY(!lines.at(3).trimmed().isEmpty());
    QCOMPARE(lines.at(5), QString());
    QCOMPARE(lines.at(6), QStringLiteral("  "));
    QCOMPARE(lines.at(7), QString());
    QVERIFY(text.endsWith(QStringLiteral("  \r\n")));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
}

void TestAppMessage::aboutUsesCurrentCatalogueVersion()
{
    const float saved = CatalogueVersion();
    SetCatalogueVersion(12.5f);
    QString extra = QStringLiteral("About");
    const QString text = AppMessageText(AppMessageCode::About, extra);
    // Restored before the first comparison, because a failing QCOMPARE returns at once and would
    // leave 12.5 set for whatever runs next.
    SetCatalogueVersion(saved);
    // AboutText is given the version outright, so equality shows that the message took it from
    // SetCatalogueVersion.
    QCOMPARE(text, AboutText(VersionMajor(), VersionMinor(), 12.5f));
    QVERIFY(text.contains(QStringLiteral("Database          Version 12.5.000\r\n")));
    QVERIFY(text.startsWith(QStringLiteral("          Alvora        Version %1.%2\r\n").arg(VersionMajor()).arg(VersionMinor())));
}

// Only strings are built here, so no application object is created.
QTEST_APPLESS_MAIN(TestAppMessage)
#include "tst_appmessage.moc"
