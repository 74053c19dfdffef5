// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/help.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

// Checks how help pages are scanned for anchor names, how percent escapes in those names become
// blanks, which page and anchor a help command leads to, and where a page is looked for on disk.
// Single lines and strings are tested first, then whole files: fixtures, pages written into a
// sandbox, and the shipped pages, whose anchors must match the names the program uses. init() puts
// a new sandbox with its own data folder in place before each test, so pages written there do not
// reach the next one.
class TestHelp final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void topicOfLine_data();
    void topicOfLine();
    void percentEscapes_data();
    void percentEscapes();
    void topicsOfFixture();
    void malformedAnchorEndsTheList();
    void missingFileHasNoTopics();
    void longEscapedAnchorsAreReadWhole();
    void shippedQuickHelpHasTheAnchorsTheProgramUses();
    void shippedManualHasTheAnchorsTheProgramUses();
    void targets_data();
    void targets();
    void pageFoundBesideProgramWhenDataFolderLacksIt();

private:
    std::optional<TestSandbox> m_sandbox;
};

void TestHelp::init()
{
    // Runs before every table row as well as every plain test; emplace destroys the previous
    // sandbox before it builds the next.
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder(QStringLiteral("data"));
}

void TestHelp::topicOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    const int none = int(TopicLine::None), topic = int(TopicLine::Topic), bad = int(TopicLine::Malformed);
    QTest::newRow("quoted") << "<A NAME=\"Budget\">" << topic << "Budget";
    QTest::newRow("text around") << "see <A NAME=\"Gifts\">Gifts</A> here" << topic << "Gifts";
    QTest::newRow("first of two") << "<A NAME=\"One\"></A><A NAME=\"Two\">" << topic << "One";
    // The tag is matched with its case. Another spelling is no anchor at all, which is different
    // from a malformed one: it does not end the list of topics.
    QTest::newRow("lower case") << "<a name=\"Budget\">" << none << "";
    QTest::newRow("mixed case") << "<A Name=\"Budget\">" << none << "";
    QTest::newRow("escaped blanks") << "<A NAME=\"Fees%20and%20Rates\">" << topic << "Fees and Rates";
    // The name is cut by position: one character is dropped after NAME= and one before the
    // bracket, whether or not they are quotes. Bare thus becomes ar.
    QTest::newRow("no quotes cuts a letter each side") << "<A NAME=Bare>" << topic << "ar";
    QTest::newRow("empty name") << "<A NAME=\"\">" << topic << "";
    QTest::newRow("one character") << "<A NAME=\"\">x" << topic << "";
    // The cut runs up to the closing bracket, not to the next quote, so a second attribute ends up
    // inside the name.
    QTest::newRow("extra attribute") << "<A NAME=\"Pay\" TITLE=\"t\">" << topic << "Pay\" TITLE=\"t";
    QTest::newRow("no closing bracket") << "<A NAME=\"Open" << bad << "";
    // At least two characters must stand between NAME= and the bracket, one for each quote. Two
    // quotes give an empty name, which is still a topic; none or one, as in this row and the next,
    // is malformed.
    QTest::newRow("bracket too early") << "<A NAME=>" << bad << "";
    QTest::newRow("bracket right after quote") << "<A NAME=\">" << bad << "";
    QTest::newRow("no anchor") << "<P>Budget</P>" << none << "";
}

void TestHelp::topicOfLine()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, name);
    // The name is compared only for a topic, so these tests promise nothing about the output
    // string in the other two cases.
    QString got = QStringLiteral("untouched");
    QCOMPARE(int(QuickHelpTopicOfLine(line, &got)), kind);
    if (kind == int(TopicLine::Topic))
        QCOMPARE(got, name);
}

void TestHelp::percentEscapes_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("none") << "Budget" << "Budget";
    // A percent sign and up to two characters after it become one blank, whatever they are; they
    // are not decoded as hexadecimal.
    QTest::newRow("blank") << "a%20b" << "a b";
    QTest::newRow("any two characters") << "a%zzb" << "a b";
    QTest::newRow("at the end") << "100%" << "100 ";
    QTest::newRow("one after") << "100%2" << "100 ";
    QTest::newRow("escape of a percent is dropped too") << "a%25b" << "a b";
    // The first percent sign takes the next two with it, so three in a row make one blank and not
    // three.
    QTest::newRow("percent inside the two") << "a%%%b" << "a b";
    QTest::newRow("adjacent") << "%20%20" << "  ";
}

void TestHelp::percentEscapes()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(ReplacePercentEscapes(in), out);
}

void TestHelp::topicsOfFixture()
{
    const QStringList topics = ReadQuickHelpTopics(QStringLiteral(ALVORA_TEST_DATA "/help/qhelp_topics.html"));
    // Topics come in file order with their escapes already replaced, and an empty name keeps its
    // place in the list.
    QCOMPARE(topics,
             QStringList({QStringLiteral("Budget"), QStringLiteral("Fees and Rates"), QStringLiteral("100 "),
                          QStringLiteral("ar"), QString(), QStringLiteral("Last one")}));
}

void TestHelp::malformedAnchorEndsTheList()
{
    // Reading stops at the malformed anchor, but the topic collected before it is kept.
    QCOMPARE(ReadQuickHelpTopics(QStringLiteral(ALVORA_TEST_DATA "/help/qhelp_broken.html")),
             QStringList {QStringLiteral("First")});
}

void TestHelp::missingFileHasNoTopics()
{
    QVERIFY(ReadQuickHelpTopics(m_sandbox->filePath(QStringLiteral("nothing.html"))).isEmpty());
    // A folder in place of the file reads as missing too.
    QVERIFY(ReadQuickHelpTopics(m_sandbox->path()).isEmpty());
}

void TestHelp::longEscapedAnchorsAreReadWhole()
{
    // Anchor lines of over a megabyte: every escape is replaced in one pass
    // (a replace per escape took many seconds here), with the same result.
    const qsizetype n = 400000;
    // 1,200,000 percent signs form 400,000 groups of three, hence the 400,000 blanks expected for
    // the first topic.
    const QString allPercent(3 * n, QLatin1Char('%'));
    const QString escapes = QStringLiteral("%20x").repeated(n);
    const QString mixed = QStringLiteral("ab%%%c%").repeated(n);
    const QString path = m_sandbox->filePath(QStringLiteral("qhelp.html"));
    QVERIFY(TextFile::writeLines(path, {QStringLiteral("<A NAME=\"") + allPercent + QStringLiteral("\">"),
                                        QStringLiteral("<A NAME=\"") + escapes + QStringLiteral("\">"),
                                        QStringLiteral("<A NAME=\"") + mixed + QStringLiteral("\">")}));
    const QStringList topics = ReadQuickHelpTopics(path);
    // The count is checked first, because at() on a shorter list would abort the run instead of
    // failing the test.
    QCOMPARE(topics.size(), 3);
    QCOMPARE(topics.at(0), QString(n, QLatin1Char(' ')));
    QCOMPARE(topics.at(1), QStringLiteral(" x").repeated(n));
    // "ab%%%c%ab%%%c%...": "%%%" is one blank, then "c", then "%ab" is
    // another; the last "%" has nothing after it.
    QCOMPARE(topics.at(2), QStringLiteral("ab") + QStringLiteral(" c ").repeated(n));
}

// Points into the source tree and not the sandbox, so the tests read the pages as they are
// shipped.
static QString shipped(const char *page)
{
    return QStringLiteral(ALVORA_SOURCE_DIR "/Resources/") + QLatin1String(page);
}

void TestHelp::shippedQuickHelpHasTheAnchorsTheProgramUses()
{
    QStringList topics = ReadQuickHelpTopics(shipped("qhelp.html"));
    // The names are compared after their escapes are replaced and must match the page letter for
    // letter. A changed spelling on either side fails here.
    for (const char *anchor : {"Fees assessment", "Donation assesment", "Avoiding Credit Card Fees"})
        QVERIFY2(topics.contains(QLatin1String(anchor)), anchor);
    QVERIFY(topics.size() >= 8);
    // removeDuplicates returns how many entries it took out, so 0 means that no two anchors share
    // a name. It may change the list, which is why the other checks come before it.
    QCOMPARE(topics.removeDuplicates(), 0);
    // Correct never changes an amount.
    const std::optional<QByteArray> page = TextFile::readBytes(shipped("qhelp.html"));
    QVERIFY(page.has_value());
    QVERIFY(!page->contains("new amount for the same row or use Edit &gt; Correct"));
}

void TestHelp::shippedManualHasTheAnchorsTheProgramUses()
{
    const std::optional<QByteArray> page = TextFile::readBytes(shipped("help.html"));
    QVERIFY(page.has_value());
    // This page is searched as raw bytes, so the upper case, the quotes and the bracket of the tag
    // must match too.
    for (const char *anchor : {"<A NAME=\"Adding\">", "<A NAME=\"Btni\">"})
        QVERIFY2(page->contains(anchor), anchor);
    // Clear gives the row's gift back; Correct only re-applies the options.
    QVERIFY(page->contains("<B>Edit &gt; Clear</B> takes back the donation of the selected row"));
    QVERIFY(!page->contains("<B>Edit &gt; Correct</B> takes back"));
}

void TestHelp::targets_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("caption");
    // An empty anchor names no place within the page. The caption of this command starts with a
    // blank that the other two do not have.
    QTest::newRow("manual") << int(HelpCommand::Manual) << "" << " Alvora Help";
    QTest::newRow("submit to list") << int(HelpCommand::SubmitToList) << "Adding" << "Alvora Help";
    QTest::newRow("what is this button") << int(HelpCommand::WhatIsButton) << "Btni" << "Alvora Help";
}

void TestHelp::targets()
{
    QFETCH(int, command);
    QFETCH(QString, anchor);
    QFETCH(QString, caption);
    const HelpTarget target = HelpTargetFor(HelpCommand(command));
    QCOMPARE(target.page, QStringLiteral("help.html"));
    QCOMPARE(target.anchor, anchor);
    QCOMPARE(target.caption, std::optional<QString>(caption));

    // A quick help target passes the topic on as its anchor and leaves the caption unset, which is
    // not the same as an empty one.
    const HelpTarget quick = QuickHelpTarget(QStringLiteral("Fees and Rates"));
    QCOMPARE(quick.page, QStringLiteral("qhelp.html"));
    QCOMPARE(quick.anchor, QStringLiteral("Fees and Rates"));
    QVERIFY(!quick.caption.has_value());
}

void TestHelp::pageFoundBesideProgramWhenDataFolderLacksIt()
{
    // The data folder's own copy wins; without one the page is found in the
    // Resources folder beside the program; without either, the data folder's
    // path is given (the window then shows its error page).
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources"));
    // mkpath also succeeds when the folder is already there, so repeated runs are fine.
    QDir().mkpath(beside);
    // The folders are chosen when the data folder is set: again, now that the
    // folder beside the program exists (a fresh build tree has none).
    m_sandbox->useDataFolder(QStringLiteral("data"));
    const QString page = QStringLiteral("tst_help_probe.html");
    // Neither folder holds the page yet, so this is the fallback case. It has to come before the
    // two writes below.
    QCOMPARE(HelpPagePath(m_sandbox->dataPaths(), page), m_sandbox->dataPaths().donorFile(page));
    QVERIFY(TextFile::writeLines(QDir(beside).filePath(page), {QStringLiteral("<P>beside</P>")}));
    QCOMPARE(HelpPagePath(m_sandbox->dataPaths(), page), QDir(beside).filePath(page));
    QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(page), {QStringLiteral("<P>data</P>")}));
    QCOMPARE(HelpPagePath(m_sandbox->dataPaths(), page), m_sandbox->dataPaths().donorFile(page));
    // This copy lies outside the sandbox, which does not clean it up. Left behind, it would be
    // found by the first check of the next run.
    QFile::remove(QDir(beside).filePath(page));
}

// Sets up a QCoreApplication without a GUI; applicationDirPath() needs one.
QTEST_GUILESS_MAIN(TestHelp)
#include "tst_help.moc"
