#include "server/gui/frmwait.h"
#include "server/gui/messagebox.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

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
};

void TestFrmWait::init()
{
    SetMessageHandler([](const ShownMessage &) { return QMessageBox::Ok; });
    SetQuitHandler([](int) {});
}

void TestFrmWait::cleanup()
{
    CloseWaitWindow();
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
    WaitWindow *window = ShowWaitWindow(caption, text);
    QVERIFY(window);
    QCOMPARE(CurrentWaitWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->label2()->text(), text);
    QVERIFY(!window->isModal());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!window->timer1()->isActive());
}

void TestFrmWait::eachShowStartsAfresh()
{
    QPointer<WaitWindow> first = ShowWaitWindow(QStringLiteral("one"), QStringLiteral("first"));
    first->timer1()->setInterval(1500);
    QPointer<WaitWindow> second = ShowWaitWindow(QStringLiteral(" Contacting Remote Server"), QStringLiteral("second"));
    QVERIFY(second);
    QVERIFY(first != second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(CurrentWaitWindow(), second.data());
    QCOMPARE(second->timer1()->interval(), 1000);
    QVERIFY(!second->timer1()->isActive());
}

void TestFrmWait::closeDestroys()
{
    QPointer<WaitWindow> window = ShowWaitWindow(QStringLiteral("x"), QStringLiteral("y"));
    CloseWaitWindow();
    QCOMPARE(CurrentWaitWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    CloseWaitWindow();   // nothing shown: harmless
}

void TestFrmWait::timerClosesOnceAndDisablesItself()
{
    QPointer<WaitWindow> window = ShowWaitWindow(QStringLiteral(" Alvora - Printing..."), QStringLiteral("Sending data"));
    int fired = 0;
    bool activeAfterTick = true;
    // Connected after the window's own handler, so it sees the state it left.
    connect(window->timer1(), &QTimer::timeout, this, [&] {
        ++fired;
        activeAfterTick = window && window->timer1()->isActive();
    });
    StartWaitWindowTimer(150);
    QCOMPARE(window->timer1()->interval(), 150);
    QVERIFY(window->timer1()->isActive());
    QVERIFY(window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
    QCOMPARE(fired, 1);
    QVERIFY(!activeAfterTick);
    QCOMPARE(CurrentWaitWindow(), nullptr);
}

void TestFrmWait::timerWithoutWindowDoesNothing()
{
    StartWaitWindowTimer(100);
    QCOMPARE(CurrentWaitWindow(), nullptr);
}

QTEST_MAIN(TestFrmWait)
#include "tst_frmwait.moc"
