// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/messagebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <optional>

class TestMessageBox final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appMessageGoesToHandler_data();
    void appMessageGoesToHandler();
    void serviceUnavailable();
    void askYesNo_data();
    void askYesNo();
    void fatalErrorShowsStopAndQuits();
    void realBoxIsApplicationModal();
    void realYesNoBoxAnswers();
    void defaultQuitLeavesRunningLoop();

private:
    QList<ShownMessage> m_shown;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    std::optional<int> m_quit;
};

void TestMessageBox::init()
{
    m_shown.clear();
    m_quit.reset();
    m_answer = QMessageBox::Ok;
    SetMessageHandler([this](const ShownMessage &message) {
        m_shown.append(message);
        return m_answer;
    });
    SetQuitHandler([this](int code) { m_quit = code; });
}

void TestMessageBox::cleanup()
{
    SetMessageHandler({});
    SetQuitHandler({});
}

void TestMessageBox::appMessageGoesToHandler_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("extraAfter");
    QTest::newRow("2") << 2 << 0 << QString() << QStringLiteral("Alvora - ")
                       << QStringLiteral("No updates found at this time") << QString();
    QTest::newRow("7 about") << 7 << 0 << QStringLiteral("About") << QStringLiteral("Alvora - About") << QString()
                             << QStringLiteral("About");
    QTest::newRow("13") << 13 << 2 << QStringLiteral("120.50") << QStringLiteral("Alvora - Input Error")
                        << QStringLiteral("With the present options the maximum donation is: $120.50   ") << QString();
    QTest::newRow("unknown") << 99 << 0 << QString() << QStringLiteral("Alvora - ") << QString() << QString();
}

void TestMessageBox::appMessageGoesToHandler()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(QString, extra);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, extraAfter);
    ShowAppMessage(quint8(code), quint8(kind), extra);
    QCOMPARE(m_shown.size(), 1);
    const ShownMessage &shown = m_shown.constFirst();
    QCOMPARE(shown.title, title);
    if (code == 7)
        QVERIFY(shown.text.startsWith(QStringLiteral("          Alvora        Version ")));
    else
        QCOMPARE(shown.text, text);
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(extra, extraAfter);
}

void TestMessageBox::serviceUnavailable()
{
    ShowServiceUnavailable();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.constFirst().title, QStringLiteral("Alvora - Failed to Connect"));
    QCOMPARE(m_shown.constFirst().text, QStringLiteral("This service is unavailable at this time. Please try again later"));
}

void TestMessageBox::askYesNo_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QString() << QStringLiteral("Alvora") << true;
    QTest::newRow("no") << int(QMessageBox::No) << QString() << QStringLiteral("Alvora") << false;
    QTest::newRow("closed") << int(QMessageBox::NoButton) << QStringLiteral("Alvora Help") << QStringLiteral("Alvora Help") << false;
}

void TestMessageBox::askYesNo()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(bool, yes);
    m_answer = QMessageBox::StandardButton(answer);
    const QString question = QStringLiteral("Would you like to update the list to the new version now?   Note: data from the curren session will be lost");
    QCOMPARE(AskYesNo(question, title), yes);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.constFirst().title, shownTitle);
    QCOMPARE(m_shown.constFirst().text, question);
    QCOMPARE(m_shown.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestMessageBox::fatalErrorShowsStopAndQuits()
{
    ShowFatalErrorAndQuit(QStringLiteral("Unrecoverable Error. Quiting"));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.constFirst().title, QStringLiteral("Alvora"));
    QCOMPARE(m_shown.constFirst().text, QStringLiteral("Unrecoverable Error. Quiting"));
    QCOMPARE(m_shown.constFirst().icon, QMessageBox::Critical);
    QCOMPARE(m_quit, std::optional<int>(1));
}

void TestMessageBox::realBoxIsApplicationModal()
{
    SetMessageHandler({});
    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    Qt::WindowModality seenModality = Qt::NonModal;
    int seenButtons = 0;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenModality = box->windowModality();
        seenButtons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    QString extra = QStringLiteral("120.50");
    ShowAppMessage(AppMessageCode::MaximumDonation, AppMessageTitleKind::InputError, extra);
    QCOMPARE(seenTitle, QStringLiteral("Alvora - Input Error"));
    QCOMPARE(seenText, QStringLiteral("With the present options the maximum donation is: $120.50   "));
    QCOMPARE(seenIcon, QMessageBox::Information);
    QCOMPARE(seenModality, Qt::ApplicationModal);
    QCOMPARE(seenButtons, 1);
}

void TestMessageBox::realYesNoBoxAnswers()
{
    SetMessageHandler({});
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            poll.stop();
            box->button(QMessageBox::Yes)->click();
        }
    });
    poll.start();
    QVERIFY(AskYesNo(QStringLiteral("Proceed?")));
}

void TestMessageBox::defaultQuitLeavesRunningLoop()
{
    SetQuitHandler({});
    // Inside a running loop the default ends the loop with the code instead
    // of the process, so windows close in order.
    QTimer::singleShot(0, [] { QuitProgram(3); });
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(-1); });
    guard.start(5000);
    QCOMPARE(loop.exec(), 3);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
