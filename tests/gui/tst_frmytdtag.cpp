// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/ytdtagwindow.h"
#include "records/yeartodate.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class TestFrmYtdTag final : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void showsValuesAsGiven_data();
    void showsValuesAsGiven();
    void showAtPoint();
    void staysOnScreen_data();
    void staysOnScreen();
};

void TestFrmYtdTag::controls()
{
    YtdTagWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("frmYtdTag"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Status"));
    // Shown on a pointer move, it must not take the keys from the main
    // window (the offscreen platform activates every window, so this is
    // what a test can see of it).
    QVERIFY(w.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(w.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(w.focusPolicy(), Qt::NoFocus);
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!w.isVisible());

    const char *captions[] = {"Today", "This Month", "This Year", "Total Ever"};
    for (int i = 0; i < YtdValueCount; ++i) {
        QCOMPARE(w.Label1[i]->objectName(), QStringLiteral("Label1_%1").arg(i));
        QCOMPARE(w.Label2[i]->objectName(), QStringLiteral("Label2_%1").arg(i));
        QCOMPARE(w.Label1[i]->text(), QString::fromLatin1(captions[i]));
        QCOMPARE(w.Label2[i]->text(), QStringLiteral("%") + QString::number(i + 1));
        // Caption and value side by side, in row order.
        QCOMPARE(w.Label1[i]->geometry().center().y(), w.Label2[i]->geometry().center().y());
        QVERIFY(w.Label1[i]->geometry().right() < w.Label2[i]->geometry().left());
        if (i > 0)
            QVERIFY(w.Label1[i - 1]->geometry().bottom() < w.Label1[i]->geometry().top());
    }
}

void TestFrmYtdTag::showsValuesAsGiven_data()
{
    QTest::addColumn<QString>("fields");   // a record's text after its id
    QTest::newRow("all four") << "15,300,4500,98000";
    QTest::newRow("empty month") << "15,,4500,98000";
    QTest::newRow("markup stays text") << "<b>15</b>,<img src=x>,<a href=y>z</a>,9";
}

void TestFrmYtdTag::showsValuesAsGiven()
{
    QFETCH(QString, fields);
    const YtdValues values = YtdValuesFromFields(fields);

    YtdTagWindow w;
    w.setValues(values);
    QCOMPARE(w.values(), values);
    for (int i = 0; i < YtdValueCount; ++i) {
        QCOMPARE(w.Label2[i]->textFormat(), Qt::PlainText);
        QVERIFY(w.Label2[i]->sizeHint().width() <= w.Label2[i]->width());   // nothing cut off
    }
}

void TestFrmYtdTag::showAtPoint()
{
    YtdTagWindow w;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint spot = area.topLeft() + QPoint(40, 50);
    w.showAt(spot);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.frameGeometry().topLeft(), spot);

    // Moving the pointer along the icon moves the shown window.
    w.showAt(spot + QPoint(10, 5));
    QCOMPARE(w.frameGeometry().topLeft(), spot + QPoint(10, 5));
    QVERIFY(w.isVisible());

    w.hideTag();
    QVERIFY(!w.isVisible());
}

void TestFrmYtdTag::staysOnScreen_data()
{
    QTest::addColumn<QPoint>("fromBottomRight");   // the spot, from the screen's bottom-right corner
    QTest::newRow("past the right edge") << QPoint(-5, -300);
    QTest::newRow("past the bottom") << QPoint(-300, -5);
    QTest::newRow("in the corner") << QPoint(0, 0);
}

void TestFrmYtdTag::staysOnScreen()
{
    QFETCH(QPoint, fromBottomRight);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    YtdTagWindow w;
    w.setValues(YtdValuesFromFields(u"15,300,4500,98000"));
    w.showAt(area.bottomRight() + fromBottomRight);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(area.contains(w.frameGeometry()));
}

QTEST_MAIN(TestFrmYtdTag)
#include "tst_frmytdtag.moc"
