// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/appmessage.h"
#include "server/gui/messageboxcatalogueupdateprompts.h"
#include "server/gui/waitwindow.h"
#include "testsandbox.h"

#include <QLabel>
#include <QTest>

#include <optional>

// Checks the message boxes and the wait window of a catalogue update. The sandbox gives the answer
// that a box would get from the donor and records the box, so a test sets the answer first, calls
// the prompt, then compares the record. The download test drives a progress callback by hand and
// watches the wait window come, change and go. Each data row gets a fresh sandbox, which is why
// the tests can expect exactly one message.
class TestCatalogueUpdatePrompts final : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_sandbox.emplace(); }
    void cleanup() { m_sandbox.reset(); }
    void boxes_data();
    void boxes();
    void numberedNotice();
    void waitWindowDuringDownload();

private:
    std::optional<TestSandbox> m_sandbox;
};

void TestCatalogueUpdatePrompts::boxes_data()
{
    // Picks the prompt in boxes(): 0 asks to install, 1 confirms that the session is discarded,
    // and 2 reports the failed retrieval.
    QTest::addColumn<int>("which");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");

    // The texts are compared character by character, the run of spaces before "Note" included.
    const QString install = QStringLiteral("Would you like to update the list to the new version now?   Note: data "
                                           "from the curren session will be lost");
    const QString discard = QStringLiteral("Updating now will reset the list and your current selections will be "
                                           "discarded. Do you still want to continue?");
    const auto yesNo = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("install now, Yes") << 0 << QMessageBox::Yes << true << install << QMessageBox::NoIcon << yesNo;
    QTest::newRow("install now, No") << 0 << QMessageBox::No << false << install << QMessageBox::NoIcon << yesNo;
    QTest::newRow("discard, Yes") << 1 << QMessageBox::Yes << true << discard << QMessageBox::Question << yesNo;
    // A box closed without a choice reports Cancel. It must count as a refusal, since the donor's
    // selections are at stake.
    QTest::newRow("discard, closed") << 1 << QMessageBox::Cancel << false << discard << QMessageBox::Question << yesNo;
    // This prompt returns nothing, so the result column repeats the initial false of boxes().
    QTest::newRow("retrieval failed") << 2 << QMessageBox::Ok << false
                                      << "Failed to retrieve data from server. Try again later" << QMessageBox::NoIcon
                                      << QMessageBox::StandardButtons(QMessageBox::Ok);
}

void TestCatalogueUpdatePrompts::boxes()
{
    QFETCH(int, which);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, result);
    QFETCH(QString, text);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    // Must be set before the prompt is called, because the box is answered during that call.
    m_sandbox->answer = answer;
    MessageBoxCatalogueUpdatePrompts prompts;
    bool got = false;
    if (which == 0)
        got = prompts.askInstallNow();
    else if (which == 1)
        got = prompts.confirmDiscardSession();
    else
        prompts.showRetrievalFailed();
    QCOMPARE(got, result);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.at(0).text, text);
    QCOMPARE(m_sandbox->messages.at(0).title, QStringLiteral("Alvora"));
    QCOMPARE(m_sandbox->messages.at(0).icon, icon);
    QCOMPARE(m_sandbox->messages.at(0).buttons, buttons);
}

// A notice given by number takes its text and title from the shared message functions. The test
// compares with those functions, so a new wording there needs no change here.
void TestCatalogueUpdatePrompts::numberedNotice()
{
    MessageBoxCatalogueUpdatePrompts prompts;
    prompts.showMessage(14, 2);
    QCOMPARE(m_sandbox->messages.size(), 1);
    QString extra;
    QCOMPARE(m_sandbox->messages.at(0).text, AppMessageText(AppMessageCode::LocalCatalogueNewer, extra));
    QCOMPARE(m_sandbox->messages.at(0).title, AppMessageTitle(AppMessageTitleKind::InputError, QString()));
}

void TestCatalogueUpdatePrompts::waitWindowDuringDownload()
{
    WaitWindowSlot wait;
    const DownloadProgress progress = WaitWindowDownloadProgress(wait);
    // The arguments are the bytes received and the total, with -1 for an unknown total. The first
    // report already brings up the window, before a byte has arrived.
    progress(0, -1);
    QVERIFY(wait.current());
    QVERIFY(wait.current()->isVisible());
    progress(5, -1);   // more of a body of unknown length: the same window
    QVERIFY(wait.current());
    // A large catalogue shows the share received.
    progress(LargeDownloadBytes, 2 * LargeDownloadBytes);
    // LargeDownloadBytes out of twice as many is one half, hence 50%.
    QCOMPARE(wait.current()->label2()->text(), QStringLiteral("Retrieving Information. 50% received. Please wait..."));
    // Received equals total: the download is complete, and the window has to go.
    progress(10, 10);
    // Tries again for a while, so the window may also go away through the event loop.
    QTRY_VERIFY(!wait.current());
}

QTEST_MAIN(TestCatalogueUpdatePrompts)
#include "tst_catalogueupdateprompts.moc"
