// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/payoptwindow.h"
#include "shell/gui/marqueebinding.h"
#include "records/paymentoptions.h"
#include "core/gui/messagebox.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"
#include "testsandbox.h"
#include "controls.h"
#include "shell/gui/alvoraapp.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

// Drives the payment dialog with simulated mouse clicks inside a whole AlvoraApp and checks the
// effect on the main window, the payment options and the sliding line in Label4. init() builds a
// fresh sandbox and program before a test and cleanup() takes them down again. Tests show the
// dialog with open(), waitForMethod() or the menu item, choose through clickOption(), then press
// Command1[0] to continue or Command1[1] for help. The marquee tests also run Timer1 to its end
// and read the text left behind. The declaration here makes PaymentMethod known to Qt's meta-type
// system, so that it can be a column of a data table.
Q_DECLARE_METATYPE(PaymentMethod)

namespace {

// A radio button takes clicks on its circle and caption only, not on the
// whole row the layout gives it.
void clickOption(PayOptWindow &dialog, int index)
{
    // The index counts as in Option1: 0 is the credit card, 1 the funds transfer, 2 the e-check.
    QRadioButton *option = dialog.Option1[index];
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name. Qt Test calls that slot once
// for a row, with init() and cleanup() around it, so no row sees the choices of the one before.
class TestFrmPayOpt final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls();
    void optionEnablesContinue();
    void confirm_data();
    void confirm();
    void resumesWaitingCheckout_data();
    void resumesWaitingCheckout();
    void showAgainKeepsSelection();
    void closeBoxHidesAndEnablesMain();
    void newSessionDeselects();
    void help();
    void menuItemKeepsMainUsable();
    void waitReturnsChosenMethod();
    void waitEndsWhenClosedWithoutMethod();
    void waitReturnsAtOnceWithMethod();

    void marqueeEndsWithThankYou();
    void marqueeNamesMethodConfirmedWhileSliding();
    void confirmAfterMarqueeStoppedSetsLineAtOnce();
    void marqueeKeepsConfirmationThroughNewSession();

private:
    // Kept out of the slots section, because Qt Test would otherwise run it as a test of its own.
    void runMarqueeToEnd();

    // Asks the program anew on each call, so it may be used only between init() and cleanup(),
    // while m_app holds a value.
    PayOptWindow &payOpt() { return m_app->paymentDialog(); }
    PaymentOptions &options() { return m_app->paymentOptions(); }

    // Members are destroyed from the last to the first, so even without cleanup() the controls go
    // before the program and the program before its sandbox.
    std::optional<TestSandbox> m_sandbox;
    std::optional<AlvoraApp> m_app;
    // Not owned: points into m_app and dangles once that is reset.
    MainWindow *m_main = nullptr;
    std::optional<MainWindowControls> m_c;
};

void TestFrmPayOpt::init()
{
    // The sandbox comes first because the program is built from its options.
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();

    // The dialog as the program wires it to its main window.
    m_app.emplace(m_sandbox->options(), QStringLiteral("http://127.0.0.1:9/"));
    m_main = &m_app->mainWindow();
    m_c.emplace(*m_main);
    // Keeps the line from sliding by itself while a test works with the dialog. Marquee tests
    // start the timer again in runMarqueeToEnd().
    m_c->Timer1->stop();
}

void TestFrmPayOpt::cleanup()
{
    // Takes things down in the reverse of init(): the controls belong to the main window, the main
    // window to the program, and the program works with the sandbox's settings and files.
    m_c.reset();
    m_main = nullptr;
    m_app.reset();
    m_sandbox.reset();
}

void TestFrmPayOpt::controls()
{
    PayOptWindow &d = payOpt();
    QCOMPARE(d.objectName(), QStringLiteral("frmPayOpt"));
    QCOMPARE(d.windowTitle(), QStringLiteral(" Payment Options"));
    QVERIFY(!(d.windowFlags() & Qt::WindowStaysOnTopHint));
    const QStringList captions = {QStringLiteral("Credit Card"), QStringLiteral("Funds Transfer"),
                                  QStringLiteral("e-check")};
    const QStringList tips = {
        QStringLiteral("Debited from Credit Card - Fees Apply - - Press Help for more info"),
        QStringLiteral("Founds Transfer from available funds on your account - Press Help for more info"),
        QStringLiteral("Transfer from your Bank account - Fees apply - Press Help for more info")};
    for (int i = 0; i < 3; ++i) {
        // Looks the buttons up by object name, Option1_0 to Option1_2, so the names are checked
        // along with the texts. A missing one gives null, and the check below ends the test before
        // it is used.
        auto *option = d.findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(i));
        QVERIFY(option);
        QCOMPARE(option->text(), captions.at(i));
        QCOMPARE(option->toolTip(), tips.at(i));
        QVERIFY(!option->isChecked());
    }
    auto *cont = d.findChild<QPushButton *>(QStringLiteral("Command1_0"));
    auto *help = d.findChild<QPushButton *>(QStringLiteral("Command1_1"));
    QCOMPARE(cont->text(), QStringLiteral("&Continue"));
    // With no method chosen there is nothing to continue with, while Help can be pressed from the
    // start.
    QVERIFY(!cont->isEnabled());
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    QVERIFY(help->isEnabled());
    auto *label = d.findChild<QLabel *>(QStringLiteral("Label1"));
    // The two sentences are one text with exactly 14 blanks between them, so a change in the
    // number of blanks fails here too.
    QCOMPARE(label->text(), QStringLiteral("What form of payment would you like to use for this session?")
                                + QString(14, QLatin1Char(' '))
                                + QStringLiteral("For more information press the Help button."));
    QVERIFY(label->wordWrap());
}

void TestFrmPayOpt::optionEnablesContinue()
{
    // With true the main window is disabled for as long as the dialog is shown.
    payOpt().open(true);
    QVERIFY(!m_main->isEnabled());
    // Continue without a method does nothing (the button is disabled).
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    QVERIFY(payOpt().isVisible());
    clickOption(payOpt(), 1);
    QVERIFY(payOpt().Command1[0]->isEnabled());
    // The click alone stores the method; Continue is only needed to confirm it.
    QCOMPARE(options().method(), PaymentMethod::FundsTransfer);
}

// The expected lines end in a blank, which is part of the text the label shows.
void TestFrmPayOpt::confirm_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<QString>("line");
    QTest::newRow("credit card") << 0 << PaymentMethod::CreditCard << QStringLiteral("Credit Card Payment method ");
    QTest::newRow("funds transfer") << 1 << PaymentMethod::FundsTransfer
                                    << QStringLiteral("Funds Transfer Payment method ");
    QTest::newRow("e-check") << 2 << PaymentMethod::ECheck << QStringLiteral("e-check Payment method ");
}

void TestFrmPayOpt::confirm()
{
    QFETCH(int, index);
    QFETCH(PaymentMethod, method);
    QFETCH(QString, line);
    // Enabled beforehand, so that finding it disabled at the end proves that confirming did it.
    m_c->mnuChgPayMethod->setEnabled(true);
    payOpt().open(true);
    clickOption(payOpt(), index);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);

    QVERIFY(!payOpt().isVisible());
    QVERIFY(m_main->isEnabled());
    // Continue goes back to disabled although the method stays selected. It takes another click on
    // an option to enable it again.
    QVERIFY(!payOpt().Command1[0]->isEnabled());
    QVERIFY(!m_c->mnuChgPayMethod->isEnabled());
    QCOMPARE(m_c->Label4->text(), line);
    // The marquee and the options each keep their own mark that a method was confirmed, so both
    // are checked.
    QVERIFY(m_main->marquee().isMethodConfirmed());
    QCOMPARE(options().method(), method);
    QVERIFY(options().isConfirmed());
}

void TestFrmPayOpt::resumesWaitingCheckout_data()
{
    // A count rather than a yes or no, so that finishing the session twice would fail as well.
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("resumed");
    QTest::newRow("waiting") << true << 1;
    QTest::newRow("menu") << false << 0;
}

void TestFrmPayOpt::resumesWaitingCheckout()
{
    QFETCH(bool, waiting);
    QFETCH(int, resumed);
    int finished = 0;
    bool waitingDuringCheckout = true;
    // Takes the place of the real end of the session: the test only counts the calls and notes
    // whether the checkout still counted as waiting at that moment.
    m_main->onFinishSession = [&] {
        ++finished;
        waitingDuringCheckout = m_app->pendingCheckout().isWaiting();
    };
    if (waiting)
        m_app->pendingCheckout().start();
    payOpt().open();
    clickOption(payOpt(), 0);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    QCOMPARE(finished, resumed);
    // In the "menu" row the callback never runs and the flag still has its starting value true, so
    // it says something only when a checkout was resumed.
    if (resumed)
        QVERIFY(!waitingDuringCheckout);
    QVERIFY(!m_app->pendingCheckout().isWaiting());
}

void TestFrmPayOpt::showAgainKeepsSelection()
{
    payOpt().open();
    clickOption(payOpt(), 2);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    payOpt().open();
    // The dialog remembers the choice, but showing it again does not make that choice confirmable:
    // Continue waits for a new click.
    QVERIFY(payOpt().Option1[2]->isChecked());
    QVERIFY(!payOpt().Command1[0]->isEnabled());
    clickOption(payOpt(), 0);
    QVERIFY(payOpt().Command1[0]->isEnabled());
}

void TestFrmPayOpt::closeBoxHidesAndEnablesMain()
{
    payOpt().open(true);
    clickOption(payOpt(), 1);
    PayOptWindow *before = &payOpt();
    // close() returns false when a window refuses to close. The dialog hides instead, so the same
    // object is there for the next opening.
    QVERIFY(!payOpt().close());
    QCOMPARE(&payOpt(), before);
    QVERIFY(!payOpt().isVisible());
    QVERIFY(m_main->isEnabled());
    // Closing without Continue does not take back the method that was clicked.
    QCOMPARE(options().method(), PaymentMethod::FundsTransfer);
}

void TestFrmPayOpt::newSessionDeselects()
{
    payOpt().open();
    clickOption(payOpt(), 0);
    // Changes the options directly, not through the dialog, to show that the buttons also follow
    // the options and do not merely feed them.
    options().select(PaymentMethod::None);
    for (QRadioButton *option : payOpt().Option1)
        QVERIFY(!option->isChecked());
}

void TestFrmPayOpt::help()
{
    QUrl shown;
    connect(&payOpt(), &PayOptWindow::helpRequested, this, [&shown](const QUrl &page) { shown = page; });
    payOpt().open();
    QTest::mouseClick(payOpt().Command1[1], Qt::LeftButton);
    QVERIFY(shown.isLocalFile());
    QCOMPARE(shown.toLocalFile(), m_sandbox->dataPaths().donorFile(QStringLiteral("qhelp.html")));
    // QUrl hands the blanks in the fragment back as blanks, not in their percent-encoded form.
    QCOMPARE(shown.fragment(), QStringLiteral("Avoiding Credit Card Fees"));
    QVERIFY(payOpt().isVisible());
}

void TestFrmPayOpt::menuItemKeepsMainUsable()
{
    // trigger() has no effect on a disabled action, so the item is enabled first.
    m_c->mnuChgPayMethod->setEnabled(true);
    m_c->mnuChgPayMethod->trigger();
    QVERIFY(payOpt().isVisible());
    QVERIFY(m_main->isEnabled());
    // A click on the main window's background leaves the dialog open, which matters because the
    // window stays usable beside it.
    m_main->backgroundClick();
    QVERIFY(payOpt().isVisible());
}

void TestFrmPayOpt::waitReturnsChosenMethod()
{
    // waitForMethod() does not return before the dialog is done, so the clicks are queued first
    // and run from the event loop inside the wait.
    QTimer::singleShot(0, this, [this] {
        clickOption(payOpt(), 2);
        QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    });
    // Should the clicks go astray, the close box ends the wait anyway.
    QTimer::singleShot(5000, this, [this] { payOpt().close(); });
    QCOMPARE(payOpt().waitForMethod(), PaymentMethod::ECheck);
    QVERIFY(m_main->isEnabled());
    QVERIFY(!payOpt().isVisible());
}

void TestFrmPayOpt::waitEndsWhenClosedWithoutMethod()
{
    // Noted in a variable and checked after the wait, because a failing QVERIFY inside the lambda
    // would only leave the lambda.
    bool disabledWhileShown = false;
    QTimer::singleShot(0, this, [&] {
        disabledWhileShown = !m_main->isEnabled() && payOpt().isVisible();
        payOpt().close();
    });
    QCOMPARE(payOpt().waitForMethod(), PaymentMethod::None);
    QVERIFY(disabledWhileShown);
    QVERIFY(m_main->isEnabled());
}

void TestFrmPayOpt::waitReturnsAtOnceWithMethod()
{
    // Selecting is enough, confirming is not needed: a method that is already there is returned
    // without showing the dialog.
    options().select(PaymentMethod::CreditCard);
    QCOMPARE(payOpt().waitForMethod(), PaymentMethod::CreditCard);
    QVERIFY(!payOpt().isVisible());
    QVERIFY(m_main->isEnabled());
}

void TestFrmPayOpt::runMarqueeToEnd()
{
    // An interval of 0 fires whenever the event loop is idle, so the slide is over quickly. The
    // end is recognised by the timer being stopped. A timeout marks the test as failed but returns
    // only from this helper, and the caller goes on.
    m_c->Timer1->setInterval(0);
    m_c->Timer1->start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_c->Timer1->isActive(), 30000);
}

void TestFrmPayOpt::marqueeEndsWithThankYou()
{
    // A fixed size keeps the start position independent of the window's default size.
    m_main->resize(800, 600);
    m_main->placeMarqueeAtRightEdge();
    const int start = Twips::geometry(m_c->Label4).left;
    const int listLeft = Twips::geometry(m_c->ListView1).left;
    // The line has to start to the right of the list, or there would be no way left to slide.
    QVERIFY(start > listLeft);
    runMarqueeToEnd();
    const int end = Twips::geometry(m_c->Label4).left;
    // The line stops at the first position at or left of the list's edge, and the way is a
    // multiple of 20 twips. With the edge at 100 and a start at 1050 it passes 110 and stops at
    // 90: not beyond 100, still more than 80, and 960 twips from the start.
    QVERIFY(end <= listLeft);
    QVERIFY(end > listLeft - 20);
    QCOMPARE((start - end) % 20, 0);
    QCOMPARE(m_c->Label4->text(), QStringLiteral(" Thank you!"));
    QCOMPARE(m_main->marquee().count(), Marquee::StopCount);
    QVERIFY(!m_main->marquee().isRunning());
}

void TestFrmPayOpt::marqueeNamesMethodConfirmedWhileSliding()
{
    m_main->placeMarqueeAtRightEdge();
    payOpt().open();
    clickOption(payOpt(), 2);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    QCOMPARE(m_c->Label4->text(), QStringLiteral("e-check Payment method "));
    // Reaching the end must not replace the confirmed method with the thank-you text.
    runMarqueeToEnd();
    QCOMPARE(m_c->Label4->text(), QStringLiteral("e-check Payment method "));
}

void TestFrmPayOpt::confirmAfterMarqueeStoppedSetsLineAtOnce()
{
    m_main->placeMarqueeAtRightEdge();
    runMarqueeToEnd();
    QCOMPARE(m_c->Label4->text(), QStringLiteral(" Thank you!"));
    payOpt().open();
    clickOption(payOpt(), 0);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    // The timer has already stopped, so no later tick could set the text; confirming has to do it
    // directly.
    QCOMPARE(m_c->Label4->text(), QStringLiteral("Credit Card Payment method "));
    // The timer does not run again.
    QTest::qWait(50);
    QVERIFY(!m_c->Timer1->isActive());
    QCOMPARE(m_c->Label4->text(), QStringLiteral("Credit Card Payment method "));
}

void TestFrmPayOpt::marqueeKeepsConfirmationThroughNewSession()
{
    m_main->placeMarqueeAtRightEdge();
    payOpt().open();
    clickOption(payOpt(), 0);
    QTest::mouseClick(payOpt().Command1[0], Qt::LeftButton);
    // New Session deselects the method and the dialog forgets it was
    // confirmed; the line still ends with the method selected by then.
    options().reset();
    QVERIFY(!options().isConfirmed());
    payOpt().open();
    // Selected but not continued. The marquee still has its own mark from the first confirmation,
    // so at the end it names the method selected by then, e-check and not credit card.
    clickOption(payOpt(), 2);
    runMarqueeToEnd();
    QVERIFY(m_main->marquee().isMethodConfirmed());
    QCOMPARE(m_c->Label4->text(), QStringLiteral("e-check Payment method "));
}

// Supplies main() with a QApplication and runs the test slots. The class with Q_OBJECT is defined
// in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestFrmPayOpt)
#include "tst_frmpayopt.moc"
