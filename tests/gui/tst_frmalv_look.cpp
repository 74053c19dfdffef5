// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/gui/messagebox.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"
#include "core/textfile.h"
#include "testsandbox.h"
#include "controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

// How the window looks with the shipped catalogue, at the design size and
// wide. With ALVORA_SCREENSHOT_DIR set, the pictures are saved there
// (docs/main-window.png and docs/main-window-wide.png come from this). With
// ALVORA_LOOK_HOLD_SECONDS the window stays up that long for outside tools.
class TestFrmAlvLook final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first data row and not again between rows, so both window sizes share
    // the one sandbox and its settings.
    void initTestCase();
    void cleanupTestCase();
    void controlsFitTheirPanels_data();
    void controlsFitTheirPanels();

private:
    // Held as an optional so that the sandbox is built in initTestCase and torn down in
    // cleanupTestCase, not with the test object itself.
    std::optional<TestSandbox> m_sandbox;
};

void TestFrmAlvLook::initTestCase()
{
    m_sandbox.emplace();
}

void TestFrmAlvLook::cleanupTestCase()
{
    m_sandbox.reset();
}

void TestFrmAlvLook::controlsFitTheirPanels_data()
{
    // The column names must match the names given to QFETCH in the test, and each row must stream
    // its values in this order.
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<int>("innerHeight");
    QTest::addColumn<QString>("picture");

    // Sizes are in twips, 1440 to the inch. At 96 dots per inch that is 15 to the pixel, so 11055
    // by 6960 comes to 737 by 464 pixels.
    QTest::newRow("design") << 11055 << 6960 << "main-window.png";
    QTest::newRow("wide") << 16800 << 8400 << "main-window-wide.png";
}

void TestFrmAlvLook::controlsFitTheirPanels()
{
    QFETCH(int, innerWidth);
    QFETCH(int, innerHeight);
    QFETCH(QString, picture);

    MainWindow w(m_sandbox->settings());
    MainWindowControls c(w);
    const auto bytes = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/sharedb.dat"));
    // If the catalogue file cannot be read the test goes on without it and still measures the
    // layout.
    if (bytes) {
        auto store = std::make_unique<RowStore>();
        ParseCatalogue(*bytes, *store);
        // The model takes over the store here; the local pointer is empty afterwards.
        w.organizations()->reset(std::move(store));
    }
    w.setWindowTitle(QStringLiteral("Alvora"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The twip sizes describe the area below the menu bar, so the bar's height is added on top.
    w.resize(Twips::toPixelsX(innerWidth, &w), Twips::toPixelsY(innerHeight, &w) + w.menuBar()->height());
    // A resize may take effect late, so this waits until the background has the new width.
    // Measuring earlier would read the old geometry.
    QTRY_COMPARE(c.background->width(), Twips::toPixelsX(innerWidth, &w));
    w.applyLayout();
    if (w.organizations()->rowCount() > 2)
        c.ListView1->selectRow(2);

    // scripts/check-accessibility reads the window meanwhile.
    if (const int hold = qEnvironmentVariableIntValue("ALVORA_LOOK_HOLD_SECONDS"); hold > 0)
        QTest::qWait(hold * 1000);

    const QByteArray dir = qgetenv("ALVORA_SCREENSHOT_DIR");
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(picture)));

    // Every control lies inside its panel, and the visible part of the
    // options panel holds all option frames.
    const QRect inner = c.background->rect();
    for (QWidget *panel : {static_cast<QWidget *>(c.Frame2), static_cast<QWidget *>(c.Frame5),
                           static_cast<QWidget *>(c.Picture2), static_cast<QWidget *>(c.Frame1),
                           static_cast<QWidget *>(c.Frame3), static_cast<QWidget *>(c.Frame4),
                           static_cast<QWidget *>(c.Frame7), static_cast<QWidget *>(c.Frame9)}) {
        for (QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Hidden children take no room, and a child that is a window of its own has a position
            // on the screen, not in the panel.
            if (child->isHidden() || child->isWindow())
                continue;
            // A child's geometry counts from its parent's corner, hence the comparison with rect()
            // and not with the panel's own geometry().
            QVERIFY2(panel->rect().contains(child->geometry()),
                     qPrintable(child->objectName() + " outside " + panel->objectName()));
        }
    }
    // Cuts off whatever part of Frame6 reaches beyond the background, leaving what can be seen.
    const QRect optionsVisible = c.Frame6->geometry().intersected(inner);
    for (QWidget *frame : {static_cast<QWidget *>(c.Frame1), static_cast<QWidget *>(c.Frame3),
                           static_cast<QWidget *>(c.Frame4), static_cast<QWidget *>(c.Frame7),
                           static_cast<QWidget *>(c.Frame9)}) {
        // Brings the frame into the coordinates of Frame6's parent: a frame at x 10 inside a
        // Frame6 at x 500 is compared at 510.
        const QRect onWindow = frame->geometry().translated(c.Frame6->pos());
        QVERIFY2(optionsVisible.contains(onWindow), qPrintable(frame->objectName()));
    }
    // The list and the right column do not overlap.
    QVERIFY(c.ListView1->geometry().right() < c.Frame2->geometry().left());
    // QRect::right() is left + width - 1, so a list ending at 299 passes beside a frame starting
    // at 300.
    QVERIFY(c.ListView1->geometry().right() < c.Frame5->geometry().left());
    // Captions are not cut off.
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        // Push buttons are passed over; the width check covers radio buttons and check boxes.
        if (qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b))
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
    }

}

QTEST_MAIN(TestFrmAlvLook)
#include "tst_frmalv_look.moc"
