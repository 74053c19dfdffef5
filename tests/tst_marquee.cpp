// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/marquee.h"

#include <QTest>

// Drives the marquee by calling tick() directly instead of waiting for a timer. Each tick either
// moves the label left towards the list's edge or, once it is there, raises a count, and the tick
// that reaches StopCount reports the stop. The text shown at the end is checked apart from the
// movement, through the free function and through the marquee, which remembers the confirmation.
// The metatype lets PaymentMethod be used as a data column.
Q_DECLARE_METATYPE(PaymentMethod)

class TestMarquee final : public QObject
{
    Q_OBJECT

private slots:
    void slidesThenCountsThenStops_data();
    void slidesThenCountsThenStops();
    void stoppedStaysStopped();
    void finalText_data();
    void finalText();
};

// A slide step is 20, taken while the label is right of the edge. In "overshoot" 135 goes to 115,
// still beyond 100, then to 95, where it stays. A label that starts at or left of the edge is not
// moved and counts from the first tick.
void TestMarquee::slidesThenCountsThenStops_data()
{
    QTest::addColumn<int>("listLeft");
    QTest::addColumn<int>("labelLeft");
    QTest::addColumn<int>("slideTicks");
    QTest::addColumn<int>("endLeft");

    QTest::newRow("whole steps") << 105 << 105 + 20 * 50 << 50 << 105;
    // The last step may overshoot the list's edge; the line then counts.
    QTest::newRow("overshoot") << 100 << 135 << 2 << 95;
    QTest::newRow("already lined up") << 105 << 105 << 0 << 105;
    QTest::newRow("left of the list") << 105 << 0 << 0 << 0;
}

void TestMarquee::slidesThenCountsThenStops()
{
    QFETCH(int, listLeft);
    QFETCH(int, labelLeft);
    QFETCH(int, slideTicks);
    QFETCH(int, endLeft);

    Marquee marquee;
    int left = labelLeft;
    int ticks = 0;
    bool stopped = false;
    // The upper bound keeps a marquee that never stops from hanging the test; the QVERIFY after
    // the loop then fails. The longest row needs 50 + 199 = 249 ticks.
    while (!stopped && ticks < 100000) {
        stopped = marquee.tick(listLeft, left);
        ++ticks;
    }
    QVERIFY(stopped);
    QCOMPARE(left, endLeft);
    // 199 counting ticks take the count from 1 to 200.
    QCOMPARE(ticks, slideTicks + 199);
    QCOMPARE(marquee.count(), Marquee::StopCount);
    QVERIFY(!marquee.isRunning());
}

// Starting at 199, one tick reaches 200 and returns true. The next returns false and leaves the
// count alone, so the stop is reported once and a caller can hang a one-time action on it.
void TestMarquee::stoppedStaysStopped()
{
    Marquee marquee(199);
    int left = 0;
    QVERIFY(marquee.tick(0, left));
    QVERIFY(!marquee.tick(0, left));
    QCOMPARE(marquee.count(), Marquee::StopCount);
}

// The payment text needs both a confirmation and a method that is still selected. The blanks at
// the start and end of the texts are part of what is compared.
void TestMarquee::finalText_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing confirmed") << false << PaymentMethod::None << QStringLiteral(" Thank you!");
    QTest::newRow("selected, not confirmed") << false << PaymentMethod::CreditCard << QStringLiteral(" Thank you!");
    QTest::newRow("e-check confirmed") << true << PaymentMethod::ECheck << QStringLiteral("e-check Payment method ");
    QTest::newRow("confirmed, then cleared") << true << PaymentMethod::None << QStringLiteral(" Thank you!");
}

// The method is handed over when the text is asked for, while the confirmation is kept from
// earlier. That is how a method cleared after confirming still leads to the plain thanks.
void TestMarquee::finalText()
{
    QFETCH(bool, confirmed);
    QFETCH(PaymentMethod, method);
    QFETCH(QString, text);
    QCOMPARE(MarqueeFinalText(confirmed, method), text);
    // The marquee keeps the confirmation itself.
    Marquee marquee;
    QVERIFY(!marquee.isMethodConfirmed());
    if (confirmed)
        marquee.confirmMethod();
    QCOMPARE(marquee.isMethodConfirmed(), confirmed);
    QCOMPARE(marquee.finalText(method), text);
}

QTEST_APPLESS_MAIN(TestMarquee)
#include "tst_marquee.moc"
