// Texts from outside (server answers, checkout and news texts, typed names)
// reach these labels and boxes: markup in them must show as the characters
// it is, never be drawn as rich text.

#include "server/gui/frminfo.h"
#include "server/gui/frmwait.h"
#include "server/gui/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
