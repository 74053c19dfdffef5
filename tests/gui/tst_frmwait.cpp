// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <optional>

// Tests a small "please wait" window and the WaitWindowSlot that holds at most one of them.
// Showing through the slot replaces the current window, and closing or a timer tick empties the
// slot at once, while the window itself is deleted later through the event loop. The tests
// therefore hold windows in QPointer and flush deferred deletes before checking that they are
// gone. init and cleanup give each test a new slot and swap the message and quit handlers for
// harmless ones.
class TestFrmWait final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designState();
    void showSetsCaptionAndText_data();
    void showSetsCaptionAndText();
    void eachShowStartsAfresh();
    void closeDestroys();
    void timerClosesOnceAndDisablesItself();
    void timerWithoutWindowDoesNothing();

private:
    std::optional<WaitWindowSlot> m_slot;
};

// Message boxes are answered with OK and quit requests are swallowed, so neither can block or end
// the test run.
void TestFrmWait::init()
{
    SetMessageHandler([](const ShownMessage &) { return QMessageBox::Ok; });
    SetQuitHandler([](int) {});
    m_slot.emplace();
}

// Closes the window before dropping its slot, then flushes deferred deletes so no window lives on
// into the next test. The handlers are restored last, after anything that might still call them.
void TestFrmWait::cleanup()
{
    m_slot->close();
    m_slot.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageHandler({});
    SetQuitHandler({});
}

void TestFrmWait::designState()
{
    WaitWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("frmWait"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Contacting Remote Server"));
    auto *label = window.findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Retrieving Information. Please wait..."));
    auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());
    // Cancel only for a wait the donor may end.
    QCOMPARE(window.command1()->objectName(), QStringLiteral("Command1"));
    QCOMPARE(window.command1()->text(), QStringLiteral("Cancel"));
    // isHidden, not isVisible: the window was never shown, so isVisible would be false for every
    // child, whereas isHidden is true only for one hidden on purpose.
    QVERIFY(window.command1()->isHidden());
}

void TestFrmWait::showSetsCaptionAndText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("contact") << QStringLiteral("Contacting Remote Server") << QStringLiteral("Retrieving Information. Please wait...");
    QTest::newRow("printing") << QStringLiteral(" Alvora - Printing...") << QStringLiteral("Sending data to the default Printer. Please wait...");
}

void TestFrmWait::showSetsCaptionAndText()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    WaitWindow *window = m_slot->show(caption, text);
    QVERIFY(window);
    QCOMPARE(m_slot->current(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->label2()->text(), text);
    QVERIFY(!window->isModal());
    QVERIFY(!(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)));
    // Showing does not start the countdown; that takes a separate startTimer call.
    QVERIFY(!window->timer1()->isActive());
}

// Changes the first window's interval to 1500 and expects 1000 in the second, so nothing carries
// over from one showing to the next.
void TestFrmWait::eachShowStartsAfresh()
{
    QPointer<WaitWindow> first = m_slot->show(QStringLiteral("one"), QStringLiteral("first"));
    first->timer1()->setInterval(1500);
    QPointer<WaitWindow> second = m_slot->show(QStringLiteral(" Contacting Remote Server"), QStringLiteral("second"));
    QVERIFY(second);
    QVERIFY(first != second);
    // The replaced window is only marked for deletion, and no event loop runs here to carry that
    // out, hence the explicit flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(m_slot->current(), second.data());
    QCOMPARE(second->timer1()->interval(), 1000);
    QVERIFY(!second->timer1()->isActive());
}

// The slot forgets the window immediately, before the object is destroyed.
void TestFrmWait::closeDestroys()
{
    QPointer<WaitWindow> window = m_slot->show(QStringLiteral("x"), QStringLiteral("y"));
    m_slot->close();
    QCOMPARE(m_slot->current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    m_slot->close();   // nothing shown: harmless
}

void TestFrmWait::timerClosesOnceAndDisablesItself()
{
    QPointer<WaitWindow> window = m_slot->show(QStringLiteral(" Alvora - Printing..."), QStringLiteral("Sending data"));
    int fired = 0;
    // Starts as true so that the check below fails if the tick is never seen.
    bool activeAfterTick = true;
    // Connected after the window's own handler, so it sees the state it left.
    connect(window->timer1(), &QTimer::timeout, this, [&] {
        ++fired;
        activeAfterTick = window && window->timer1()->isActive();
    });
    m_slot->startTimer(150);
    QCOMPARE(window->timer1()->interval(), 150);
    QVERIFY(window->timer1()->isActive());
    QVERIFY(window->isVisible());
    // Waiting here runs the event loop, which delivers both the tick and the deferred delete that
    // follows it.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
    QCOMPARE(fired, 1);
    QVERIFY(!activeAfterTick);
    QCOMPARE(m_slot->current(), nullptr);
}

// Starting the timer on an empty slot must not create a window.
void TestFrmWait::timerWithoutWindowDoesNothing()
{
    m_slot->startTimer(100);
    QCOMPARE(m_slot->current(), nullptr);
}

QTEST_MAIN(TestFrmWait)
#include "tst_frmwait.moc"
