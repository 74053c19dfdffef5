#include "session/distribution.h"

#include <QTest>

#include <limits>

namespace {

Money money(const char *text)
{
    return *Money::fromValueText(QString::fromLatin1(text));
}

SpreadCosts cardCosts(const char *fee, const char *rate)
{
    SpreadCosts costs;
    costs.feePerGift = money(fee);
    costs.cardRate = money(rate);
    costs.cardFixed = money("0.3");
    return costs;
}

} // namespace

Q_DECLARE_METATYPE(SpreadCosts)

class TestDistribution final : public QObject
{
    Q_OBJECT

private slots:
    void spread_data();
    void spread();
    void weights();
    void nothingFits();
};

void TestDistribution::spread_data()
{
    QTest::addColumn<Money>("balance");
    QTest::addColumn<int>("count");
    QTest::addColumn<SpreadCosts>("costs");
    QTest::addColumn<Money>("share");      // zero: nothing can be shared
    QTest::addColumn<Money>("left");

    const SpreadCosts none;
    SpreadCosts transfer;
    transfer.feePerGift = money("2");
    SpreadCosts eCheck = transfer;
    eCheck.onceFee = money("5");

    // The even split rounds down to whole cents, never up.
    QTest::newRow("even") << money("100") << 4 << none << money("25") << Money();
    QTest::newRow("thirds") << money("100") << 3 << none << money("33.33") << money("0.01");
    QTest::newRow("two thirds round down") << money("200") << 3 << none << money("66.66") << money("0.02");
    QTest::newRow("thirds of 1250") << money("1250") << 3 << none << money("416.66") << money("0.02");
    QTest::newRow("a cent each") << money("0.03") << 3 << none << money("0.01") << Money();
    QTest::newRow("less than a cent each") << money("0.02") << 3 << none << Money() << Money();
    QTest::newRow("fractions of a cent") << Money::fromRaw(10) << 4 << none << Money() << Money();
    QTest::newRow("zero") << Money() << 7 << none << Money() << Money();
    QTest::newRow("negative") << money("-5") << 2 << none << Money() << Money();
    QTest::newRow("largest amount") << Money::fromRaw(std::numeric_limits<qint64>::max()) << 2 << none
                                    << Money::fromRaw(std::numeric_limits<qint64>::max() / 2 / 100 * 100)
                                    << Money::fromRaw(std::numeric_limits<qint64>::max() % 200);

    // Fees out of the balance: every gift's fee fits too.
    QTest::newRow("fees") << money("1250") << 3 << transfer << money("414.66") << money("0.02");
    QTest::newRow("fees and e-check") << money("1250") << 3 << eCheck << money("413") << Money();
    QTest::newRow("fee too large") << money("1.00") << 1 << transfer << Money() << Money();
    // The card fee is a rate on gift and fee; its rounding may need the
    // neighbouring cent.
    QTest::newRow("card") << money("1250") << 3 << cardCosts("2", "2.9") << money("402.63") << money("0.0071");
    QTest::newRow("card, small") << money("100") << 3 << cardCosts("2", "2.9") << money("30.10") << money("0.0073");
    QTest::newRow("card, two") << money("1000.01") << 2 << cardCosts("2", "2.9") << money("483.62")
                               << money("0.004");
    QTest::newRow("card abroad, seven") << money("99999.99") << 7 << cardCosts("3", "3.9") << money("13746.19")
                                        << money("0.0312");
    QTest::newRow("card, absurd rate") << money("100") << 1 << cardCosts("0", "922337203685") << Money()
                                       << Money();
}

void TestDistribution::spread()
{
    QFETCH(Money, balance);
    QFETCH(int, count);
    QFETCH(SpreadCosts, costs);
    QFETCH(Money, share);
    QFETCH(Money, left);
    const std::optional<Spread> spread = SpreadBalance(balance, QList<qint64>(count, 1), costs);
    QCOMPARE(bool(spread), !share.isZero());
    if (!spread)
        return;
    QCOMPARE(spread->unit, share);
    QCOMPARE(spread->gifts, QList<Money>(count, share));
    QCOMPARE(*balance.checkedSub(spread->taken), left);
}

// Weights multiply the unit; equal weights are the even split.
void TestDistribution::weights()
{
    const std::optional<Spread> spread = SpreadBalance(money("100"), {1, 2}, SpreadCosts());
    QVERIFY(spread);
    QCOMPARE(spread->unit, money("33.33"));
    QCOMPARE(spread->gifts, (QList<Money>{money("33.33"), money("66.66")}));
    QCOMPARE(spread->taken, money("99.99"));
}

void TestDistribution::nothingFits()
{
    QVERIFY(!SpreadBalance(money("100"), {}, SpreadCosts()));
    QVERIFY(!SpreadBalance(money("100"), {1, 0}, SpreadCosts()));
    QVERIFY(!SpreadBalance(money("100"), {std::numeric_limits<qint64>::max(), 1}, SpreadCosts()));
    SpreadCosts negativeRate = cardCosts("2", "-1");
    QVERIFY(!SpreadBalance(money("100"), {1}, negativeRate));
}

QTEST_APPLESS_MAIN(TestDistribution)
#include "tst_distribution.moc"
