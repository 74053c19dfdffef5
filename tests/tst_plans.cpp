// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/givingplan.h"
#include "session/planstart.h"
#include "tst_session_fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One gift as the donor enters it: row, name choice, delivery, marks, amount.
struct Entry
{
    // This is the session's list row, not an organization's id. In the tests below, organizations
    // 17, 18 and 19 land in rows 1, 2 and 4.
    int row;
    DonorName name;
    Delivery delivery;
    bool certificate;
    bool proof;
    // Kept as typed text because it goes through donationTextChanged. In the data row that turns
    // on the percentage choice, the same field is typed under that choice.
    QString amount;
};

} // namespace

// QTest columns and QFETCH need the type known to Qt's metatype system, and the macro must stand
// at file scope. That is why the unnamed namespace is closed here and opened again below.
Q_DECLARE_METATYPE(Entry)

namespace {

// Plays one gift through the session's own handlers instead of filling in a gift directly. The row
// is selected first so that the later clicks apply to it, and EnterDonation comes last because it
// takes what the earlier steps have set.
void enter(SessionFixture &f, const Entry &e)
{
    f.session.selectRow(e.row);
    f.session.listLeftReleased();
    if (f.state().donorName != e.name)
        f.session.donorNameClicked(e.name);
    // The name is typed for each Other gift, even when Other was already the choice, so both gifts
    // of the e-check row are entered with the same typed name.
    if (e.name == DonorName::Other) {
        f.session.comboTextChanged(QStringLiteral("Bob Friend"));
        f.session.comboLostFocus();
    }
    f.session.deliveryClicked(e.delivery);
    f.session.certificateClicked(e.certificate);
    f.session.donationTextChanged(e.amount);
    // Clicked only to switch proof on, and after the amount has been typed. The one data row that
    // asks for it gives 2500.
    if (e.proof)
        f.session.proofClicked(true);
    f.session.EnterDonation();
}

// Starts a plan in the fixture's session. The callback puts the plan's payment method both where
// compareSessions reads it and where the fake dialog takes its answer, so the two cannot disagree.
// The outcome is not looked at here; callers judge the start by the state of the session.
void startInto(SessionFixture &f, const GivingPlan &plan)
{
    StartPlanInSession(f.session, plan, [&f](PaymentMethod m) {
        f.prompts.method = m;
        f.prompts.chosenByDialog = m;
    });
}

// Takes a as the expected session and b as the actual one. A failing QCOMPARE returns from this
// helper only: the test is marked as failed, but the caller goes on with its next line.
void compareSessions(const SessionFixture &a, const SessionFixture &b)
{
    QCOMPARE(b.session.budget(), a.session.budget());
    QCOMPARE(b.session.balance(), a.session.balance());
    QCOMPARE(b.session.totalDonated(), a.session.totalDonated());
    QCOMPARE(b.session.feeHandling(), a.session.feeHandling());
    QCOMPARE(b.prompts.method, a.prompts.method);
    const QList<SessionGift> ga = a.session.gifts();
    const QList<SessionGift> gb = b.session.gifts();
    // This must come before the loop, which runs to the size of ga but indexes gb too. On a
    // mismatch the function returns here, before it can read past the end of gb.
    QCOMPARE(gb.size(), ga.size());
    for (qsizetype i = 0; i < ga.size(); ++i) {
        QCOMPARE(gb[i].row, ga[i].row);
        QCOMPARE(gb[i].gift.amount, ga[i].gift.amount);
        QCOMPARE(gb[i].gift.fee, ga[i].gift.fee);
        QCOMPARE(gb[i].gift.cardFee, ga[i].gift.cardFee);
        QCOMPARE(gb[i].gift.delivery, ga[i].gift.delivery);
        QCOMPARE(gb[i].gift.from, ga[i].gift.from);
        QCOMPARE(gb[i].gift.certificate, ga[i].gift.certificate);
        QCOMPARE(gb[i].gift.proof, ga[i].gift.proof);
        // Each session is asked by its own row number. The rows were found equal at the top of the
        // loop, so both records concern the same list row.
        QCOMPARE(b.session.RowRecord(gb[i].row), a.session.RowRecord(ga[i].row));
    }
}

// Money counts in raw units, Scale of them to the dollar, so dollars(100) is 100 * Scale raw
// units.
Money dollars(qint64 d)
{
    return Money::fromRaw(d * Money::Scale);
}

} // namespace

// Functions ending in _data fill a table, and Qt Test runs the function of the same name once for
// each row. Some tests drive a whole SessionFixture, while the others call the date, file and id
// functions directly, without a session. A new slot must stay under private slots to be found and
// run.
class TestPlans : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void weightsShareWhatAmountsLeave();
    void missingOrganizationIsNamedAndSkipped();
    void dueDates_data();
    void dueDates();
    void nextDueDate_data();
    void nextDueDate();
    void advance_data();
    void advance();
    void badFiles_data();
    void badFiles();
    void planIds_data();
    void planIds();
};

// Each row describes a whole session: how it is paid, how fees and percentages are treated, the
// budget and the gifts in order of entry. The rows vary several settings at once, so that a
// setting lost on the way shows up as a difference in at least one total or gift.
void TestPlans::roundTrip_data()
{
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<bool>("deduct");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QList<Entry>>("entries");

    const auto pool = Delivery::DonorsPool;
    const auto alone = Delivery::StandAlone;
    QTest::newRow("fees added, transfer") << PaymentMethod::FundsTransfer << false << false << QStringLiteral("300")
        << QList<Entry> {{1, DonorName::Anonymous, pool, false, false, QStringLiteral("125.50")},
                         {4, DonorName::Anonymous, pool, false, false, QStringLiteral("40")}};
    QTest::newRow("fees deducted, card, stand-alone") << PaymentMethod::CreditCard << true << false
        << QStringLiteral("500")
        << QList<Entry> {{2, DonorName::Own, alone, true, false, QStringLiteral("100")},
                         {1, DonorName::Anonymous, pool, false, false, QStringLiteral("33.33")}};
    QTest::newRow("fees deducted, e-check, the rest to the last") << PaymentMethod::ECheck << true << false
        << QStringLiteral("250")
        << QList<Entry> {{1, DonorName::Other, pool, false, false, QStringLiteral("60")},
                         {2, DonorName::Other, alone, false, false, QStringLiteral("70")}};
    QTest::newRow("percentage of balance") << PaymentMethod::FundsTransfer << false << true << QStringLiteral("200")
        << QList<Entry> {{1, DonorName::Anonymous, pool, false, false, QStringLiteral("50")},
                         {4, DonorName::Own, pool, true, false, QStringLiteral("25")}};
    QTest::newRow("large gift with proof") << PaymentMethod::FundsTransfer << false << false
        << QStringLiteral("5000")
        << QList<Entry> {{4, DonorName::Own, alone, true, true, QStringLiteral("2500")}};
}

// Follows a plan all the way round: gifts played into one session, a plan taken from it, the plan
// written to disk and read back, then started in a second, fresh session. The two sessions must
// end up the same.
void TestPlans::roundTrip()
{
    QFETCH(PaymentMethod, method);
    QFETCH(bool, deduct);
    QFETCH(bool, percent);
    QFETCH(QString, budget);
    QFETCH(QList<Entry>, entries);

    SessionFixture original;
    original.prompts.chosenByDialog = method;
    // The method starts as None while the dialog's answer is set to the row's method. The plan
    // below is given whatever this field holds once the gifts have been entered.
    original.prompts.method = PaymentMethod::None;
    // The fee and percentage choices are made before the budget and gifts, so that each entry is
    // taken under the row's settings.
    if (deduct)
        original.deductFees();
    if (percent)
        original.session.choosePercentOfBalance();
    original.enterBudget(budget);
    for (const Entry &e : entries)
        enter(original, e);
    // Makes sure that no entry was turned away. Without this, two sessions that both lacked the
    // same gift would still compare as equal.
    QCOMPARE(original.session.gifts().size(), entries.size());

    // The two dates fit each other: one monthly step from 31 January 2026 lands on 28 February,
    // the last day of the shorter month.
    const GivingPlan plan = PlanFromSession(original.session, original.prompts.method, QStringLiteral("Monthly"),
                                            PlanCadence::Monthly, QDate(2026, 2, 28), QDate(2026, 1, 31));
    QTemporaryDir dir;
    const QString path = dir.filePath(PlanFile::fileName());
    PlanFile file;
    file.plans.append(plan);
    QVERIFY(WritePlanFile(path, file));
    const PlanFileReading read = ReadPlanFile(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.file.plans.size(), 1);
    // Comparing the plans before the start separates the causes: a failure here lies in writing or
    // reading, a later one in starting the plan.
    QVERIFY(read.file.plans.constFirst() == plan);

    SessionFixture started;
    started.prompts.chosenByDialog = PaymentMethod::None;   // the plan's method, not a dialog's
    // The percentage choice is made again by hand, but deducted fees are not. Since
    // compareSessions checks feeHandling, that setting has to come from the plan itself.
    if (percent)
        started.session.choosePercentOfBalance();
    startInto(started, read.file.plans.constFirst());
    compareSessions(original, started);
    // Equal totals are not enough: the start must also have raised no input error along the way.
    QVERIFY(started.prompts.inputErrors.isEmpty());
}

// Checks how weights divide the budget. Of 400, the fixed gift takes 100 and leaves 300; the
// weights 1 and 2 make three shares of 100, so Org B gets 100, Org C gets 200 and the balance is
// zero.
void TestPlans::weightsShareWhatAmountsLeave()
{
    GivingPlan plan;
    plan.id = NewPlanId();
    plan.budget = dollars(400);
    plan.paymentMethod = PaymentMethod::FundsTransfer;
    // A gift has either an amount with weight 0, or an empty Money with a weight above 0.
    plan.gifts = {{17, QStringLiteral("Org A"), dollars(100), 0, Delivery::DonorsPool, QStringLiteral("Anonymous")},
                  {18, QStringLiteral("Org B"), Money(), 1, Delivery::DonorsPool, QStringLiteral("Anonymous")},
                  {19, QStringLiteral("Org C"), Money(), 2, Delivery::DonorsPool, QStringLiteral("Anonymous")}};
    SessionFixture f;
    startInto(f, plan);
    // Gifts are looked up by list row while the plan names organization ids, so these lines also
    // check that ids 17, 18 and 19 were matched to rows 1, 2 and 4.
    QCOMPARE(f.session.giftAt(1)->amount, dollars(100));
    QCOMPARE(f.session.giftAt(2)->amount, dollars(100));
    QCOMPARE(f.session.giftAt(4)->amount, dollars(200));
    QCOMPARE(f.session.balance(), Money());
}

// An organization that is no longer in the list must not stop the rest of the plan. Id 99 has no
// row, so its 30 is not spent: the balance is 100 - 20 = 80, not 50.
void TestPlans::missingOrganizationIsNamedAndSkipped()
{
    GivingPlan plan;
    plan.id = NewPlanId();
    plan.budget = dollars(100);
    plan.paymentMethod = PaymentMethod::FundsTransfer;
    plan.gifts = {{99, QStringLiteral("Gone Org"), dollars(30), 0, Delivery::DonorsPool, QStringLiteral("Anonymous")},
                  {18, QStringLiteral("Org B"), dollars(20), 0, Delivery::DonorsPool, QStringLiteral("Anonymous")}};
    SessionFixture f;
    PlanStartOutcome outcome = StartPlanInSession(f.session, plan, [&f](PaymentMethod m) { f.prompts.method = m; });
    // The name can only come from the plan, since the list has no entry for id 99. A missing
    // organization is kept apart from a refused gift, so the other list stays empty.
    QCOMPARE(outcome.missing, QStringList {QStringLiteral("Gone Org")});
    QVERIFY(outcome.refused.isEmpty());
    QVERIFY(PlanStartReport(outcome).contains(QStringLiteral("Gone Org")));
    QCOMPARE(f.session.gifts().size(), 1);
    QCOMPARE(f.session.giftAt(2)->amount, dollars(20));
    QCOMPARE(f.session.balance(), dollars(80));
}

// The number n counts steps from the anchor, not from the previous due date, so a short month
// shortens only its own date.
void TestPlans::dueDates_data()
{
    QTest::addColumn<QDate>("anchor");
    QTest::addColumn<PlanCadence>("cadence");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("expected");

    const auto m = PlanCadence::Monthly;
    const auto q = PlanCadence::Quarterly;
    const auto y = PlanCadence::Yearly;
    QTest::newRow("Jan 31 to Feb 28") << QDate(2027, 1, 31) << m << 1 << QDate(2027, 2, 28);
    QTest::newRow("Jan 31 to Feb 29 in a leap year") << QDate(2028, 1, 31) << m << 1 << QDate(2028, 2, 29);
    // Stepping on from 28 February would give 28 March. Counting two months from the anchor brings
    // back the 31st.
    QTest::newRow("Jan 31 back to Mar 31") << QDate(2027, 1, 31) << m << 2 << QDate(2027, 3, 31);
    QTest::newRow("Jan 31 to Apr 30") << QDate(2027, 1, 31) << m << 3 << QDate(2027, 4, 30);
    QTest::newRow("Dec 31 over the year") << QDate(2026, 12, 31) << m << 2 << QDate(2027, 2, 28);
    // Three months on, 30 November falls in February and is cut to the 28th. The next row, six
    // months on, has the 30th again.
    QTest::newRow("quarterly Nov 30 to Feb 28") << QDate(2026, 11, 30) << q << 1 << QDate(2027, 2, 28);
    QTest::newRow("quarterly Nov 30 to May 30") << QDate(2026, 11, 30) << q << 2 << QDate(2027, 5, 30);
    QTest::newRow("quarterly Aug 31 to Nov 30") << QDate(2026, 8, 31) << q << 1 << QDate(2026, 11, 30);
    QTest::newRow("yearly Feb 29 to Feb 28") << QDate(2028, 2, 29) << y << 1 << QDate(2029, 2, 28);
    // Four steps reach another leap year, so the 29th returns although the years between end
    // February on the 28th.
    QTest::newRow("yearly Feb 29 back to Feb 29") << QDate(2028, 2, 29) << y << 4 << QDate(2032, 2, 29);
    // 2100 can be divided by 100 but not by 400, so it has no 29 February even though it is four
    // years after a leap year.
    QTest::newRow("yearly over a century not leap") << QDate(2096, 2, 29) << y << 4 << QDate(2100, 2, 28);
}

void TestPlans::dueDates()
{
    QFETCH(QDate, anchor);
    QFETCH(PlanCadence, cadence);
    QFETCH(int, n);
    QFETCH(QDate, expected);
    QCOMPARE(PlanDueDate(anchor, cadence, n), expected);
}

// The date wanted is the first one strictly later than the given day. A day before the anchor
// yields the anchor itself, while the anchor's own day yields the following step.
void TestPlans::nextDueDate_data()
{
    QTest::addColumn<QDate>("anchor");
    QTest::addColumn<PlanCadence>("cadence");
    QTest::addColumn<QDate>("after");
    QTest::addColumn<QDate>("expected");

    const auto m = PlanCadence::Monthly;
    QTest::newRow("before the anchor") << QDate(2027, 1, 31) << m << QDate(2027, 1, 10) << QDate(2027, 1, 31);
    QTest::newRow("on the anchor") << QDate(2027, 1, 31) << m << QDate(2027, 1, 31) << QDate(2027, 2, 28);
    QTest::newRow("on the short month's end") << QDate(2027, 1, 31) << m << QDate(2027, 2, 28) << QDate(2027, 3, 31);
    QTest::newRow("months late") << QDate(2027, 1, 31) << m << QDate(2027, 6, 15) << QDate(2027, 6, 30);
    // Seven years are 28 quarters, so step 28 falls exactly on the given day. Because the result
    // must be later, step 29 is expected: 15 June 2027.
    QTest::newRow("years late") << QDate(2020, 3, 15) << PlanCadence::Quarterly << QDate(2027, 3, 15)
                                << QDate(2027, 6, 15);
    // The yearly date for 2031 is 28 February, one day before the given day, so the next one is
    // the leap day of 2032.
    QTest::newRow("yearly leap day") << QDate(2028, 2, 29) << PlanCadence::Yearly << QDate(2031, 3, 1)
                                     << QDate(2032, 2, 29);
    // The given day lies before the anchor, yet the result is a null date. A repeating plan would
    // return the anchor here, as in the first row.
    QTest::newRow("once has none") << QDate(2027, 1, 31) << PlanCadence::Once << QDate(2027, 1, 1) << QDate();
}

void TestPlans::nextDueDate()
{
    QFETCH(QDate, anchor);
    QFETCH(PlanCadence, cadence);
    QFETCH(QDate, after);
    QFETCH(QDate, expected);
    QCOMPARE(NextPlanDueDate(anchor, cadence, after), expected);
}

void TestPlans::advance_data()
{
    QTest::addColumn<PlanCadence>("cadence");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("monthly given on the day") << PlanCadence::Monthly << QDate(2027, 1, 31) << QDate(2027, 1, 31)
                                              << QDate(2027, 2, 28);
    // The dates of 28 February and 31 March have passed by 2 April and are not made up for; the
    // next one is 30 April.
    QTest::newRow("monthly given late skips the missed ones") << PlanCadence::Monthly << QDate(2027, 1, 31)
                                                              << QDate(2027, 4, 2) << QDate(2027, 4, 30);
    // Given on 5 January for 31 January. A search from today alone would find 31 January again and
    // ask for the same gift twice, so the due date has to count as well.
    QTest::newRow("given early still moves on") << PlanCadence::Monthly << QDate(2027, 1, 31) << QDate(2027, 1, 5)
                                                << QDate(2027, 2, 28);
    QTest::newRow("once is done") << PlanCadence::Once << QDate(2027, 1, 31) << QDate(2027, 1, 31) << QDate();
}

void TestPlans::advance()
{
    QFETCH(PlanCadence, cadence);
    QFETCH(QDate, due);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    GivingPlan plan;
    plan.cadence = cadence;
    // The anchor is the same for all rows and stays the 31st, so later dates can return to a
    // month's end after a shorter month.
    plan.anchor = QDate(2027, 1, 31);
    plan.nextDue = due;
    AdvancePlan(plan, today);
    QCOMPARE(plan.nextDue, expected);
    // Once advanced, a plan must not be due again on the same day. For a plan given once, this
    // also covers a null next date.
    QVERIFY(!plan.isDueOn(today));
}

// Each row pairs bytes that must be refused with a piece of the error expected, so that a file
// turned away for a different reason fails the test.
void TestPlans::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // A plan that is valid apart from the GIFT marker, so that each row built from it has a single
    // thing wrong.
    const QByteArray plan = R"({"id":"a1","name":"P","budget":"10.0000","payment":"card","fees":"add",)"
                            R"("cadence":"monthly","anchor":"2027-01-31","next":"2027-01-31","gifts":[GIFT]})";
    // replace changes a byte array in place, so it works on a copy and the template stays whole
    // for the rows that follow.
    const auto withGift = [&plan](const QByteArray &gift) {
        return QByteArray(R"({"format":1,"plans":[)") + QByteArray(plan).replace("GIFT", gift) + "]}";
    };
    QTest::newRow("not JSON") << QByteArray("{\"format\":1,") << QStringLiteral("not a JSON document");
    QTest::newRow("no version") << QByteArray(R"({"plans":[]})") << QStringLiteral("no format version");
    QTest::newRow("newer version") << QByteArray(R"({"format":2,"plans":[]})") << QStringLiteral("format version 2");
    QTest::newRow("amount not money")
        << withGift(R"({"organization":17,"name":"A","amount":"1e9","delivery":"pool","from":"x"})")
        << QStringLiteral("not an amount");
    QTest::newRow("negative amount")
        << withGift(R"({"organization":17,"name":"A","amount":"-5.0000","delivery":"pool","from":"x"})")
        << QStringLiteral("not an amount");
    QTest::newRow("zero weight")
        << withGift(R"({"organization":17,"name":"A","weight":0,"delivery":"pool","from":"x"})")
        << QStringLiteral("weight");
    QTest::newRow("id not a number")
        << withGift(R"({"organization":"../x","name":"A","amount":"5.0000","delivery":"pool","from":"x"})")
        << QStringLiteral("valid id");
    // Removing the marker leaves an empty list of gifts, so only the plan's id is at fault here.
    // The search text includes the quotes, so it matches the id's value alone.
    QTest::newRow("plan id with a path")
        << QByteArray(plan).replace("GIFT", "").replace("\"a1\"", "\"../../etc\"").prepend(R"({"format":1,"plans":[)")
               .append("]}")
        << QStringLiteral("no valid id");
}

void TestPlans::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const PlanFileReading reading = PlanFileFromJson(bytes);
    QVERIFY(!reading.ok());
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
    // Nothing is kept of a refused file, not even the parts that could be read before the error.
    QVERIFY(reading.file.plans.isEmpty());

    // A file that was not read stays as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(PlanFile::fileName());
    // The bytes are written with QFile, since WritePlanFile takes a PlanFile and could not produce
    // these broken contents.
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing flushes the bytes to disk before ReadPlanFile opens the same path on its own.
    out.close();
    QVERIFY(!ReadPlanFile(path).ok());
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), bytes);
}

void TestPlans::planIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The id is made anew on each run, so this row checks that whatever NewPlanId returns passes
    // the id check.
    QTest::newRow("made") << NewPlanId() << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("path") << QStringLiteral("../plans") << false;
    QTest::newRow("blank") << QStringLiteral("a b") << false;
    // The letters themselves are allowed, as the id a1 in the file tests shows, so it is the
    // length of 65 that must be refused.
    QTest::newRow("too long") << QString(65, QLatin1Char('a')) << false;
}

void TestPlans::planIds()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsPlanIdText(text), valid);
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestPlans)
#include "tst_plans.moc"
