// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/distribution.h"

#include <QTest>

#include <limits>

namespace {

// Checks how a balance is divided into gifts by weight, after fees, in whole cents, with money
// counted in raw units of one ten-thousandth. SpreadBalance is compared with hand-worked rows, and
// the same rows are then fed to ShareBalance with equal weights, where the two must agree. Unequal
// weights are checked against a slow search over every pot for small balances, and against
// properties of the result, such as whole cents and costs within the balance, wherever gifts come
// back. Amounts that cannot be shared must give an empty optional.
Money money(const char *text)
{
    // The optional is dereferenced unchecked, so the text has to be one that parses.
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

// Lets a QTest data column carry SpreadCosts; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SpreadCosts)

class TestDistribution final : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with its data slot by the _data suffix and runs the test once for each
    // row.
    void spread_data();
    void spread();
    void weights();
    void nothingFits();
    void evenShares_data();
    void evenShares();
    void weightedShares_data();
    void weightedShares();
    void sharesRefused();
};

void TestDistribution::spread_data()
{
    QTest::addColumn<Money>("balance");
    QTest::addColumn<int>("count");
    QTest::addColumn<SpreadCosts>("costs");
    QTest::addColumn<Money>("share");      // zero: nothing can be shared
    // What remains after gifts and costs. It is not rounded to cents, so a card fee can leave
    // parts of one.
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
    // One cent each would need 0.03.
    QTest::newRow("less than a cent each") << money("0.02") << 3 << none << Money() << Money();
    // Raw 10 is a tenth of a cent, so there is not even one cent to give.
    QTest::newRow("fractions of a cent") << Money::fromRaw(10) << 4 << none << Money() << Money();
    QTest::newRow("zero") << Money() << 7 << none << Money() << Money();
    QTest::newRow("negative") << money("-5") << 2 << none << Money() << Money();
    // Dividing by 2, then by 100 and multiplying back drops the part below a cent. Two such shares
    // take the largest multiple of 200 raw units, which leaves the remainder modulo 200, here 7.
    QTest::newRow("largest amount") << Money::fromRaw(std::numeric_limits<qint64>::max()) << 2 << none
                                    << Money::fromRaw(std::numeric_limits<qint64>::max() / 2 / 100 * 100)
                                    << Money::fromRaw(std::numeric_limits<qint64>::max() % 200);

    // Fees out of the balance: every gift's fee fits too.
    QTest::newRow("fees") << money("1250") << 3 << transfer << money("414.66") << money("0.02");
    // The single fee comes off first: 1250 - 5 = 1245, a third is 415, and less the fee of 2 the
    // gift is 413 with nothing left.
    QTest::newRow("fees and e-check") << money("1250") << 3 << eCheck << money("413") << Money();
    QTest::newRow("fee too large") << money("1.00") << 1 << transfer << Money() << Money();
    // The card fee is a rate on gift and fee; its rounding may need the
    // neighbouring cent.
    QTest::newRow("card") << money("1250") << 3 << cardCosts("2", "2.9") << money("402.63") << money("0.0071");
    // 30.10 + 2 = 32.10; 2.9 percent more and the fixed 0.3 make 33.3309. Three of these take
    // 99.9927 and leave 0.0073. At 30.11 each would cost 33.3412, and three would exceed 100.
    QTest::newRow("card, small") << money("100") << 3 << cardCosts("2", "2.9") << money("30.10") << money("0.0073");
    QTest::newRow("card, two") << money("1000.01") << 2 << cardCosts("2", "2.9") << money("483.62")
                               << money("0.004");
    QTest::newRow("card abroad, seven") << money("99999.99") << 7 << cardCosts("3", "3.9") << money("13746.19")
                                        << money("0.0312");
    // At this percentage even a one-cent gift costs over 92 million.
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
    // A zero share in the row stands for an empty result, so refusals and amounts use the same
    // table.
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
    // The unit is in whole cents before the weights multiply it: 33.34 would take 100.02 in all,
    // so 33.33 is the most, and one cent stays over.
    QCOMPARE(spread->unit, money("33.33"));
    QCOMPARE(spread->gifts, (QList<Money>{money("33.33"), money("66.66")}));
    QCOMPARE(spread->taken, money("99.99"));
}

void TestDistribution::nothingFits()
{
    QVERIFY(!SpreadBalance(money("100"), {}, SpreadCosts()));
    QVERIFY(!SpreadBalance(money("100"), {1, 0}, SpreadCosts()));
    // The sum of these weights does not fit in a qint64.
    QVERIFY(!SpreadBalance(money("100"), {std::numeric_limits<qint64>::max(), 1}, SpreadCosts()));
    SpreadCosts negativeRate = cardCosts("2", "-1");
    QVERIFY(!SpreadBalance(money("100"), {1}, negativeRate));
}

// Equal weights share exactly as the even split does.
void TestDistribution::evenShares_data()
{
    // The share and left columns come along but are not fetched by evenShares, which takes its
    // expectation from SpreadBalance.
    spread_data();
}

void TestDistribution::evenShares()
{
    QFETCH(Money, balance);
    QFETCH(int, count);
    QFETCH(SpreadCosts, costs);
    const QList<qint64> weights(count, 1);
    const std::optional<Spread> spread = SpreadBalance(balance, weights, costs);
    const std::optional<Shares> shares = ShareBalance(balance, weights, costs);
    // Both must also refuse the same rows; only then is it enough to test spread before reading
    // either.
    QCOMPARE(bool(shares), bool(spread));
    if (!spread)
        return;
    QCOMPARE(shares->gifts, spread->gifts);
    QCOMPARE(shares->taken, spread->taken);
}

namespace {

std::optional<Money> takenBy(const QList<Money> &gifts, const SpreadCosts &costs)
{
    // Starts with the fee charged once, so even an empty list costs that much. Once a cost or a
    // sum is missing, the total stays empty through the remaining gifts.
    std::optional<Money> total = costs.onceFee;
    for (Money gift : gifts) {
        const auto cost = costs.costOf(gift);
        total = cost && total ? total->checkedAdd(*cost) : std::nullopt;
    }
    return total;
}

// The gifts by trying every pot from zero up, one ten-thousandth at a time:
// the shares of the last pot whose exact shares fit, in whole cents; empty
// when a gift would be less than a cent.
QList<Money> bruteForceShares(Money balance, const QList<qint64> &weights, const SpreadCosts &costs)
{
    // Products of pot and weight are plain qint64 here, so this suits small balances only.
    qint64 sum = 0;
    for (qint64 w : weights)
        sum += w;
    // With cents set, each share is cut to a multiple of 100 raw units. A pot of 500 over 5/3/2
    // gives 250, 150 and 100 exactly, and 200, 100 and 100 in cents.
    const auto sharesOf = [&](qint64 pot, bool cents) {
        QList<Money> shares;
        for (qint64 w : weights) {
            const qint64 exact = pot * w / sum;
            shares.append(Money::fromRaw(cents ? exact / 100 * 100 : exact));
        }
        return shares;
    };
    qint64 best = -1;
    for (qint64 pot = 0; pot <= balance.raw(); ++pot) {
        const auto taken = takenBy(sharesOf(pot, false), costs);
        // Stopping at the first pot that does not fit relies on the cost not falling as the pot
        // grows.
        if (!taken || *taken > balance)
            break;
        best = pot;
    }
    // Not even a pot of zero fits when the fees alone exceed the balance.
    if (best < 0)
        return {};
    const QList<Money> gifts = sharesOf(best, true);
    return gifts.contains(Money()) ? QList<Money>() : gifts;
}

} // namespace

void TestDistribution::weightedShares_data()
{
    QTest::addColumn<Money>("balance");
    QTest::addColumn<QList<qint64>>("weights");
    QTest::addColumn<SpreadCosts>("costs");
    QTest::addColumn<QList<Money>>("gifts");   // empty: check against trying every pot

    SpreadCosts transfer;
    transfer.feePerGift = money("2");
    SpreadCosts eCheck = transfer;
    eCheck.onceFee = money("5");
    const QList<std::pair<const char *, SpreadCosts>> costs{
        {"none", SpreadCosts()}, {"transfer", transfer}, {"e-check", eCheck}, {"card", cardCosts("2", "2.9")},
        {"card abroad", cardCosts("3", "3.9")}};
    // Covers lopsided weights, where the light one easily falls below a cent, and an equal pair
    // other than 1/1.
    const QList<QList<qint64>> patterns{{1, 2, 3}, {5, 3, 2}, {3, 1, 4, 1, 5, 9, 2}, {1000, 1}, {2, 2}};

    // Each gift is its share rounded down, never up: 0.05 over 5/3/2 leaves
    // a cent although one more cent to the first would fit.
    const SpreadCosts none;
    QTest::newRow("1000 over 1/2/3") << money("1000") << QList<qint64>{1, 2, 3} << none
                                     << QList<Money>{money("166.66"), money("333.33"), money("500")};
    QTest::newRow("1000 over 5/3/2") << money("1000") << QList<qint64>{5, 3, 2} << none
                                     << QList<Money>{money("500"), money("300"), money("200")};
    QTest::newRow("0.05 over 5/3/2") << money("0.05") << QList<qint64>{5, 3, 2} << none
                                     << QList<Money>{money("0.02"), money("0.01"), money("0.01")};
    // Three fees leave 994; a sixth is 165.666, and each share is cut to cents on its own.
    // Multiplying a rounded 165.66 would give 331.32 for the second instead of 331.33.
    QTest::newRow("1000 over 1/2/3, fees") << money("1000") << QList<qint64>{1, 2, 3} << transfer
                                           << QList<Money>{money("165.66"), money("331.33"), money("497")};

    // Eight balances, five costs and five patterns make 200 rows without hand-worked gifts.
    for (const char *balance : {"0.01", "0.06", "1.00", "7.77", "20.00", "1250.00", "1000.01", "99999.99"}) {
        for (const auto &[name, cost] : costs) {
            for (const QList<qint64> &weights : patterns) {
                QStringList pattern;
                for (qint64 w : weights)
                    pattern.append(QString::number(w));
                QTest::addRow("%s over %s, %s", balance, qPrintable(pattern.join(QLatin1Char('/'))), name)
                    << money(balance) << weights << cost << QList<Money>();
            }
        }
    }
}

// The gifts follow the weights, rounded down to whole cents: none is more
// than its share of the balance, any two differ from the weights by less
// than a cent of the heavier, the costs fit, and what is left is less than
// one more cent for every gift would take.
void TestDistribution::weightedShares()
{
    QFETCH(Money, balance);
    QFETCH(QList<qint64>, weights);
    QFETCH(SpreadCosts, costs);
    QFETCH(QList<Money>, gifts);

    const std::optional<Shares> shares = ShareBalance(balance, weights, costs);
    // The search takes up to 200001 steps at a balance of 20, so larger balances without listed
    // gifts rely on the properties below.
    const bool tried = gifts.isEmpty() && balance <= money("20");
    if (tried)
        gifts = bruteForceShares(balance, weights, costs);
    if (tried || !gifts.isEmpty()) {
        // A refusal counts as an empty list, matching what the search returns when nothing fits.
        QCOMPARE(shares ? shares->gifts : QList<Money>(), gifts);
    }
    if (!shares)
        return;

    qint64 sum = 0;
    for (qint64 w : weights)
        sum += w;
    QCOMPARE(shares->gifts.size(), weights.size());
    Money oneMore;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const Money gift = shares->gifts.at(i);
        QVERIFY(gift >= Money::fromRaw(100));
        QCOMPARE(gift.raw() % 100, 0);
        // Gift / balance <= weight / sum, multiplied out to stay in exact integers.
        QVERIFY(gift.raw() * sum <= balance.raw() * weights.at(i));
        // Rounding takes less than 100 raw units from each share, which bounds the difference. For
        // 333.33 at weight 2 against 166.66 at weight 1: 3333300 * 1 - 1666600 * 2 = 100, below
        // 200.
        for (qsizetype j = 0; j < weights.size(); ++j)
            QVERIFY(gift.raw() * weights.at(j) - shares->gifts.at(j).raw() * weights.at(i) < 100 * weights.at(i));
        const Money next = *gift.checkedAdd(Money::fromRaw(100));
        // Adds what one more cent costs this gift, including its part of the card fee. For 0.05
        // over 5/3/2 the sum is 0.03, more than the 0.01 left.
        oneMore = *oneMore.checkedAdd(*costs.costOf(next)->checkedSub(*costs.costOf(gift)));
    }
    QCOMPARE(shares->taken, *takenBy(shares->gifts, costs));
    QVERIFY(shares->taken <= balance);
    QVERIFY2(*balance.checkedSub(shares->taken) < oneMore, qPrintable(balance.checkedSub(shares->taken)->toPlainText()));
}

void TestDistribution::sharesRefused()
{
    // A cent for the lighter one needs a pot of 10.01.
    QVERIFY(!ShareBalance(money("10"), {1000, 1}, SpreadCosts()));
    QVERIFY(ShareBalance(money("10.01"), {1000, 1}, SpreadCosts()));
    QVERIFY(!ShareBalance(money("-1"), {1}, SpreadCosts()));
    QVERIFY(!ShareBalance(money("100"), {}, SpreadCosts()));
    QVERIFY(!ShareBalance(money("100"), {1, 0}, SpreadCosts()));
    // The sum is positive, so each weight has to be checked by itself.
    QVERIFY(!ShareBalance(money("100"), {-1, 2}, SpreadCosts()));
    QVERIFY(!ShareBalance(money("100"), {Money::MaxShareWhole, 1}, SpreadCosts()));
    QVERIFY(!ShareBalance(money("100"), {1}, cardCosts("2", "-1")));
    QVERIFY(!ShareBalance(money("100"), {1}, cardCosts("0", "922337203685")));
    // The fee for one gift is already more than the balance.
    QVERIFY(!ShareBalance(money("1.00"), {1}, [] { SpreadCosts c; c.feePerGift = money("2"); return c; }()));
}

// Runs without creating an application object; nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestDistribution)
#include "tst_distribution.moc"
