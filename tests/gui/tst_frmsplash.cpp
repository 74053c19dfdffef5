// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/splashwindow.h"
#include "core/gui/hoverlabel.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Checks the splash window: its initial look, its place on the screen, the frame that changes
// colour under the pointer, and the ways to continue. Each test builds its own SplashWindow on the
// stack, so no state passes between them. Tests that send input show the window and wait for it
// first, since pointer and focus handling depend on that. Continuing is observed through a spy on
// continueClicked, which is connected before any input is sent.
class TestFrmSplash final : public QObject
{
    Q_OBJECT

private slots:
    void designState();
    void placement();
    void frameLightsUnderPointer();
    void continueByMouseAndKeyboard_data();
    void continueByMouseAndKeyboard();
    void pressOutsideThePictureDoesNotContinue();
};

void TestFrmSplash::designState()
{
    SplashWindow splash;
    QCOMPARE(splash.objectName(), QStringLiteral("frmSplash"));
    QCOMPARE(splash.windowTitle(), QStringLiteral("Alvora"));
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(!splash.windowIcon().isNull());
    QCOMPARE(splash.Image2_0->objectName(), QStringLiteral("Image2_0"));
    QVERIFY(!splash.Image1->pixmap().isNull());
    QVERIFY(!splash.Image2_0->pixmap().isNull());
    QVERIFY(!splash.Label1->text().isEmpty());
    // The frame surrounds the continue picture.
    QVERIFY(splash.Shape2->geometry().contains(splash.Image2_0->geometry()));
    // The frame and the large picture must lie wholly within the window, or their edges would be
    // cut off.
    QVERIFY(splash.rect().contains(splash.Shape2->geometry()));
    QVERIFY(splash.rect().contains(splash.Image1->geometry()));
}

void TestFrmSplash::placement()
{
    SplashWindow splash;
    splash.placeOnScreen();
    const QRect screen = splash.screen()->geometry();
    // The distance from the screen's corner is the screen size divided by 3.5 and rounded. A 1920
    // by 1080 screen at the origin gives 549 and 309. Adding left and top keeps this right for a
    // screen that does not start at 0, 0.
    QCOMPARE(splash.pos(), QPoint(screen.left() + qRound(screen.width() / 3.5),
                                  screen.top() + qRound(screen.height() / 3.5)));
    QCOMPARE(splash.windowState(), Qt::WindowNoState);
}

void TestFrmSplash::frameLightsUnderPointer()
{
    SplashWindow splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // Starts on the large picture, so that the next move really enters the small one from
    // elsewhere.
    QTest::mouseMove(splash.Image1, splash.Image1->rect().center());
    // The colour follows once the event loop has delivered the move, hence the retrying
    // comparison.
    QTRY_COMPARE(splash.Shape2->borderColour(), Colours::system(Colours::InactiveCaption));
    QTest::mouseMove(splash.Image2_0, splash.Image2_0->rect().center());
    QTRY_COMPARE(splash.Shape2->borderColour(), Colours::system(Colours::ActiveCaption));
    // From the small picture to the large one: back to the plain frame.
    QTest::mouseMove(splash.Image1, splash.Image1->rect().center());
    QTRY_COMPARE(splash.Shape2->borderColour(), Colours::system(Colours::InactiveCaption));
    // Called directly, the handlers take effect at once, so a plain comparison is enough.
    splash.image2MouseMove();
    QCOMPARE(splash.Shape2->borderColour(), Colours::system(Colours::ActiveCaption));
    splash.image1MouseMove();
    QCOMPARE(splash.Shape2->borderColour(), Colours::system(Colours::InactiveCaption));
}

void TestFrmSplash::continueByMouseAndKeyboard_data()
{
    QTest::addColumn<int>("key");   // 0: mouse click
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Qt gives the two Enter keys different codes, so handling one does not cover the other.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestFrmSplash::continueByMouseAndKeyboard()
{
    QFETCH(int, key);
    SplashWindow splash;
    QSignalSpy continued(&splash, &SplashWindow::continueClicked);
    splash.show();
    // Waits for activation and not just exposure, because the picture can only have the focus in
    // an active window.
    QVERIFY(QTest::qWaitForWindowActive(&splash));
    if (key == 0) {
        QTest::mouseClick(splash.Image2_0, Qt::LeftButton, {}, splash.Image2_0->rect().center());
    } else {
        // The continue picture has the focus when the window opens.
        QTRY_VERIFY(splash.Image2_0->hasFocus());
        QTest::keyClick(splash.Image2_0, Qt::Key(key));
    }
    // Exactly one, so press and release must not both count.
    QCOMPARE(continued.size(), 1);

    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(splash.Image2_0);
    QVERIFY(button);
    // The picture must present itself to assistive tools as a button with a name.
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Continue"));
}

void TestFrmSplash::pressOutsideThePictureDoesNotContinue()
{
    SplashWindow splash;
    QSignalSpy continued(&splash, &SplashWindow::continueClicked);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.Image1, Qt::LeftButton);
    // A point on the window itself, 5 pixels from the left and bottom edges.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(5, splash.height() - 5));
    // The right button on the continue picture must not count either.
    QTest::mouseClick(splash.Image2_0, Qt::RightButton);
    QCOMPARE(continued.size(), 0);
}

QTEST_MAIN(TestFrmSplash)
#include "tst_frmsplash.moc"
