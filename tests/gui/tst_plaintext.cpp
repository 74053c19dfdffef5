// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts from outside (server answers, checkout and news texts, typed names)
// reach these labels and boxes: markup in them must show as the characters
// it is, never be drawn as rich text.

#include "records/gui/givingstatementwindow.h"
#include "server/gui/infowindow.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <optional>

namespace {

// Drawn as plain text: the label keeps no markup mode and takes the room of
// the literal characters, not of the bold "x" rich text would draw.
void verifyShownLiterally(const QLabel *label, const QString &text)
{
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QLabel literal;
    literal.setFont(label->font());
    literal.setTextFormat(Qt::PlainText);
    literal.setText(text);
    QLabel rich;
    rich.setFont(label->font());
    rich.setTextFormat(Qt::RichText);
    rich.setText(text);
    QVERIFY(literal.sizeHint().width() > rich.sizeHint().width());
}

// What a tooltip shows: Qt draws it as rich text whenever it looks like
// markup.
QString shownToolTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

class TestPlainText final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void waitWindowText_data();
    void waitWindowText();
    void infoWindowLabel();
    void messageBoxText_data();
    void messageBoxText();
    void statementToolTip_data();
    void statementToolTip();
};

void TestPlainText::cleanup()
{
    SetMessageHandler({});
    SetQuitHandler({});
}

void TestPlainText::waitWindowText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << QStringLiteral("<b>x</b>");
    QTest::newRow("link") << QStringLiteral("<a href=\"http://example.com/\">pay here</a>");
    QTest::newRow("image") << QStringLiteral("<img src=\"file:///etc/passwd\"> wait");
}

void TestPlainText::waitWindowText()
{
    QFETCH(QString, text);
    WaitWindowSlot slot;
    WaitWindow *window = slot.show(QStringLiteral("Please wait"), text);
    QVERIFY(window);
    verifyShownLiterally(window->label2(), text);
    slot.close();
}

void TestPlainText::infoWindowLabel()
{
    InfoWindow info;
    QCOMPARE(info.Label2->textFormat(), Qt::PlainText);
    info.Label2->setText(QStringLiteral("<b>x</b>"));
    verifyShownLiterally(info.Label2, QStringLiteral("<b>x</b>"));
}

void TestPlainText::messageBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << QStringLiteral("<b>x</b>");
    QTest::newRow("heading") << QStringLiteral("<h1>Paid</h1> in full");
}

void TestPlainText::messageBoxText()
{
    QFETCH(QString, text);
    SetMessageHandler({});
    SetQuitHandler([](int) {});
    Qt::TextFormat seenFormat = Qt::RichText;
    QString seenText;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seenFormat = box->textFormat();
        seenText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    ShowFatalErrorAndQuit(text);
    QCOMPARE(seenText, text);
    QCOMPARE(seenFormat, Qt::PlainText);
}

void TestPlainText::statementToolTip_data()
{
    QTest::addColumn<QString>("line");   // an unreadable history line
    QTest::newRow("bold") << QStringLiteral("<b>x</b>");
    QTest::newRow("image") << QStringLiteral("<img src=file:///etc/passwd> paid");
    QTest::newRow("link") << QStringLiteral("Organization: <a href=\"http://example.com/\">A</a> -  Amount: $x");
    QTest::newRow("entity") << QStringLiteral("Smith &amp; Jones &lt;");
}

void TestPlainText::statementToolTip()
{
    QFETCH(QString, line);
    GivingStatementWindow w;
    w.setHistory(GivingHistory::fromText(QStringLiteral("-- 08-17-2003 @ 14:05\r\n") + line + QStringLiteral("\r\n")));
    const QList<QTreeWidgetItem *> found =
        w.tvwStatement->findItems(QStringLiteral("Unreadable line 2"), Qt::MatchStartsWith | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QCOMPARE(shownToolTip(found.first()->toolTip(0)), line);
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
