// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/givingplan.h"

#include "core/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <limits>

namespace {

// Stores giving plans as JSON and works out their due dates in whole months from an anchor date.
// Reading runs from ReadPlanFile through PlanFileFromJson into Reader, which keeps the first error
// it meets; one error discards the entire list, so a caller gets the complete file or none of it.
// Writing runs the other way, from PlanFileToJson into WritePlanFile. Both directions share the
// same key functions and the four-decimal money text, so a change to either changes the stored
// format. NextPlanDueDate and AdvancePlan move a plan on after its date has passed.
int monthsPerStep(PlanCadence cadence)
{
    switch (cadence) {
    case PlanCadence::Monthly: return 1;
    case PlanCadence::Quarterly: return 3;
    case PlanCadence::Yearly: return 12;
    case PlanCadence::Once: break;
    }
    return 0;
}

// A plans file is a handful of plans; anything near this is not ours.
constexpr qint64 PlanFileReadLimit = qint64(4) * 1024 * 1024;
// One plan above this and the file is refused as having no list of plans; the list is not cut
// short.
constexpr int MaxPlans = 1000;
constexpr int MaxGiftsPerPlan = 100000;
// Counted in UTF-16 units. It holds for each field read through Reader::text, which includes dates
// and amounts as well as names.
constexpr int MaxTextLength = 1000;

// These keys are what saved files contain, so renaming one makes existing files fail with an
// unknown payment method.
QString methodKey(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::CreditCard: return QStringLiteral("card");
    case PaymentMethod::FundsTransfer: return QStringLiteral("transfer");
    case PaymentMethod::ECheck: return QStringLiteral("echeck");
    case PaymentMethod::None: break;
    }
    return QStringLiteral("none");
}

// Tries each method against methodKey, so the two directions cannot drift apart. A new method must
// be added to this list too, or its saved key is refused on load. The comparison is
// case-sensitive.
std::optional<PaymentMethod> methodFromKey(const QString &key)
{
    for (PaymentMethod m : {PaymentMethod::None, PaymentMethod::CreditCard, PaymentMethod::FundsTransfer,
                            PaymentMethod::ECheck}) {
        if (methodKey(m) == key)
            return m;
    }
    return std::nullopt;
}

// Money is kept as its exact text with four decimals, so that nothing is
// lost between save and load.
QString moneyText(Money m)
{
    const qint64 raw = m.raw();
    // The lowest qint64 has no positive counterpart, so the sign is removed in unsigned
    // arithmetic, where wrapping is defined and gives the right magnitude.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // The padding to four digits carries the value: with a scale of 10000, raw 50025 splits into 5
    // and 25 and must become "5.0025", not "5.25".
    QString text = QString::number(magnitude / quint64(Money::Scale)) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % quint64(Money::Scale), 4, 10, QLatin1Char('0'));
    return raw < 0 ? QLatin1Char('-') + text : text;
}

// Stricter than a general number parser: "12.5", "12" and "-1.0000" all give nullopt, as does a
// value too large for Money.
std::optional<Money> moneyFromText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,15})\\.([0-9]{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 whole = m.captured(1).toLongLong();
    const qint64 part = m.captured(2).toLongLong();
    // Fifteen digits can still overflow once scaled, so the limit is divided instead of the amount
    // multiplied. With a scale of 10000, 999999999999999.0000 matches the pattern but is refused
    // here.
    if (whole > (std::numeric_limits<qint64>::max() - part) / Money::Scale)
        return std::nullopt;
    return Money::fromRaw(whole * Money::Scale + part);
}

// An invalid date becomes an empty text. Reader accepts that for "next", where it means no due
// date, but not for "anchor".
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Turns JSON objects into plans without stopping at each fault. The getters report through fail
// and still return some value, so what they return means nothing until error has been found empty.
struct Reader
{
    QString error;

    void fail(const QString &why)
    {
        // The first message is nearest to the cause. A missing "budget" fails in text, then again
        // in money because the empty text is no amount; the donor should see the former.
        if (error.isEmpty())
            error = why;
    }

    QString text(const QJsonObject &o, const char *key, bool required = true)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && !required)
            return {};
        // A missing field is undefined, hence not a string, and fails here along with numbers and
        // overlong texts. An empty string passes, so "name" and "from" may be blank.
        if (!v.isString() || v.toString().size() > MaxTextLength) {
            fail(QCoreApplication::translate("GivingPlan", "the field \"%1\" is missing or not a text").arg(QLatin1String(key)));
            return {};
        }
        return v.toString();
    }

    Money money(const QJsonObject &o, const char *key)
    {
        const auto m = moneyFromText(text(o, key));
        if (!m)
            fail(QCoreApplication::translate("GivingPlan", "the amount \"%1\" is not an amount").arg(QLatin1String(key)));
        return m.value_or(Money());
    }

    QDate date(const QJsonObject &o, const char *key, bool allowEmpty)
    {
        const QString t = text(o, key);
        if (t.isEmpty() && allowEmpty)
            return {};
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // The length test holds the field to the ten characters of yyyy-MM-dd; a date with a time
        // after it would otherwise parse.
        if (!d.isValid() || t.size() != 10)
            fail(QCoreApplication::translate("GivingPlan", "the date \"%1\" is not a date").arg(QLatin1String(key)));
        return d;
    }

    bool flag(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        // A missing flag counts as false; only a value of another type is an error.
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            fail(QCoreApplication::translate("GivingPlan", "the field \"%1\" is not true or false").arg(QLatin1String(key)));
        return v.toBool();
    }

    PlanGift gift(const QJsonObject &o)
    {
        PlanGift g;
        // Anything that is not a number becomes -1 and so fails the range test below.
        const double id = o.value(QLatin1String("organization")).toDouble(-1);
        // The range is tested before the cast, which is undefined for a double that does not fit.
        // Casting back and comparing finds fractions: 12.5 becomes 12 and is refused.
        if (id < 1 || id > std::numeric_limits<qint32>::max() || id != double(qint64(id)))
            fail(QCoreApplication::translate("GivingPlan", "an organization has no valid id"));
        else
            g.organizationId = qint32(id);
        g.organizationName = text(o, "name");
        // The presence of "weight" decides the kind of gift. If both fields are there the amount
        // is not even read, and a null weight is an error, not a fallback to the amount.
        if (o.contains(QLatin1String("weight"))) {
            const double w = o.value(QLatin1String("weight")).toDouble(-1);
            if (w < 1 || w > 1e9 || w != double(qint64(w)))
                fail(QCoreApplication::translate("GivingPlan", "a weight is not a whole number from 1 to 1000000000"));
            else
                g.weight = qint64(w);
        } else {
            g.amount = money(o, "amount");
            // Money() from an unreadable amount also ends up here, but fail keeps the earlier
            // message.
            if (!(g.amount > Money()))
                fail(QCoreApplication::translate("GivingPlan", "a gift's amount is not above zero"));
        }
        const QString delivery = text(o, "delivery");
        if (delivery == QLatin1String("pool"))
            g.delivery = Delivery::DonorsPool;
        else if (delivery == QLatin1String("stand-alone"))
            g.delivery = Delivery::StandAlone;
        else
            fail(QCoreApplication::translate("GivingPlan", "a gift's delivery is neither \"pool\" nor \"stand-alone\""));
        g.from = text(o, "from");
        g.certificate = flag(o, "certificate");
        g.proof = flag(o, "proof");
        return g;
    }

    GivingPlan plan(const QJsonObject &o)
    {
        GivingPlan p;
        p.id = text(o, "id");
        if (!IsPlanIdText(p.id))
            fail(QCoreApplication::translate("GivingPlan", "a plan has no valid id"));
        p.name = text(o, "name");
        p.budget = money(o, "budget");
        const auto method = methodFromKey(text(o, "payment"));
        if (!method)
            fail(QCoreApplication::translate("GivingPlan", "a plan's payment method is unknown"));
        // The fallback only lets reading go on; the error recorded above already condemns the
        // file.
        p.paymentMethod = method.value_or(PaymentMethod::None);
        const QString fees = text(o, "fees");
        if (fees == QLatin1String("add"))
            p.feeHandling = FeeHandling::Add;
        else if (fees == QLatin1String("deduct"))
            p.feeHandling = FeeHandling::Deduct;
        else
            fail(QCoreApplication::translate("GivingPlan", "a plan's fee handling is neither \"add\" nor \"deduct\""));
        const auto cadence = PlanCadenceFromKey(text(o, "cadence"));
        if (!cadence)
            fail(QCoreApplication::translate("GivingPlan", "a plan's cadence is unknown"));
        p.cadence = cadence.value_or(PlanCadence::Once);
        p.anchor = date(o, "anchor", false);
        // May be empty because AdvancePlan clears the date of a plan that is given once.
        p.nextDue = date(o, "next", true);
        const QJsonValue gifts = o.value(QLatin1String("gifts"));
        if (!gifts.isArray() || gifts.toArray().size() > MaxGiftsPerPlan) {
            fail(QCoreApplication::translate("GivingPlan", "a plan has no list of gifts"));
            return p;
        }
        // A gift with bad fields does not end the loop, as its error is already kept; an entry
        // that is no object does.
        for (const QJsonValue &g : gifts.toArray()) {
            if (!g.isObject()) {
                fail(QCoreApplication::translate("GivingPlan", "a gift is not an object"));
                break;
            }
            p.gifts.append(gift(g.toObject()));
        }
        return p;
    }
};

} // namespace

QDate PlanDueDate(const QDate &anchor, PlanCadence cadence, int n)
{
    // Always counted from the anchor, so that Jan 31 gives Feb 28 and then
    // Mar 31 again; addMonths takes the month's last day when it is short.
    return anchor.addMonths(monthsPerStep(cadence) * n);
}

// Gives the first due date strictly after the given day, or an invalid date when the plan does not
// repeat or a date is invalid. The anchor itself counts as a due date.
QDate NextPlanDueDate(const QDate &anchor, PlanCadence cadence, const QDate &after)
{
    const int step = monthsPerStep(cadence);
    if (step == 0 || !anchor.isValid() || !after.isValid())
        return {};
    if (after < anchor)
        return anchor;
    // Days of the month are ignored here, so this is an estimate that the loop below corrects.
    const int months = (after.year() - anchor.year()) * 12 + (after.month() - anchor.month());
    // Starting one step early cannot skip a date. Monthly from 31 January 2026, after 30 March:
    // months is 2, n starts at 1, 28 February is passed and 31 March is returned.
    int n = std::max(0, months / step - 1);
    QDate date = PlanDueDate(anchor, cadence, n);
    // A due date equal to the given day is passed over too. The validity test ends the loop if the
    // dates run out of range.
    while (date.isValid() && date <= after)
        date = PlanDueDate(anchor, cadence, ++n);
    return date;
}

void AdvancePlan(GivingPlan &plan, const QDate &today)
{
    if (plan.cadence == PlanCadence::Once) {
        plan.nextDue = QDate();
        return;
    }
    // Counting from the later of the two days skips missed dates and also moves on a plan carried
    // out early. Monthly from 15 January with 15 February due: on 20 April the next is 15 May, on
    // 10 February it is 15 March.
    const QDate past = plan.nextDue.isValid() ? std::max(plan.nextDue, today) : today;
    plan.nextDue = NextPlanDueDate(plan.anchor, plan.cadence, past);
}

QString PlanCadenceKey(PlanCadence cadence)
{
    switch (cadence) {
    case PlanCadence::Once: return QStringLiteral("once");
    case PlanCadence::Monthly: return QStringLiteral("monthly");
    case PlanCadence::Quarterly: return QStringLiteral("quarterly");
    case PlanCadence::Yearly: return QStringLiteral("yearly");
    }
    return {};
}

// Works like methodFromKey: a new cadence has to be listed here as well as in PlanCadenceKey.
std::optional<PlanCadence> PlanCadenceFromKey(const QString &key)
{
    for (PlanCadence c : {PlanCadence::Once, PlanCadence::Monthly, PlanCadence::Quarterly, PlanCadence::Yearly}) {
        if (PlanCadenceKey(c) == key)
            return c;
    }
    return std::nullopt;
}

QString NewPlanId()
{
    // Without braces the UUID is hex digits and hyphens, 36 characters, which IsPlanIdText
    // accepts; braces would make the saved plan unreadable.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool IsPlanIdText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    return form.match(text).hasMatch();
}

// Returns the first match in file order, or null. The pointer goes into plans, so adding or
// removing plans can invalidate it.
const GivingPlan *PlanFile::find(const QString &id) const
{
    for (const GivingPlan &p : plans) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

GivingPlan *PlanFile::find(const QString &id)
{
    return const_cast<GivingPlan *>(std::as_const(*this).find(id));
}

// The result holds copies in file order, so changing them does not change the file; use find with
// the id for that.
QList<GivingPlan> PlanFile::duePlans(const QDate &today) const
{
    QList<GivingPlan> due;
    for (const GivingPlan &p : plans) {
        if (p.isDueOn(today))
            due.append(p);
    }
    return due;
}

QByteArray PlanFileToJson(const PlanFile &file)
{
    QJsonArray plans;
    for (const GivingPlan &p : file.plans) {
        QJsonArray gifts;
        for (const PlanGift &g : p.gifts) {
            QJsonObject o {
                {QStringLiteral("organization"), g.organizationId},
                {QStringLiteral("name"), g.organizationName},
                {QStringLiteral("delivery"),
                 g.delivery == Delivery::StandAlone ? QStringLiteral("stand-alone") : QStringLiteral("pool")},
                {QStringLiteral("from"), g.from},
                {QStringLiteral("certificate"), g.certificate},
                {QStringLiteral("proof"), g.proof},
            };
            // Exactly one of the two fields is written, since Reader::gift takes the presence of
            // "weight" as the sign of a weighted gift.
            if (g.isWeighted())
                o.insert(QStringLiteral("weight"), double(g.weight));
            else
                o.insert(QStringLiteral("amount"), moneyText(g.amount));
            gifts.append(o);
        }
        plans.append(QJsonObject {
            {QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("budget"), moneyText(p.budget)},
            {QStringLiteral("payment"), methodKey(p.paymentMethod)},
            {QStringLiteral("fees"), p.feeHandling == FeeHandling::Deduct ? QStringLiteral("deduct") : QStringLiteral("add")},
            {QStringLiteral("cadence"), PlanCadenceKey(p.cadence)},
            {QStringLiteral("anchor"), dateText(p.anchor)},
            {QStringLiteral("next"), dateText(p.nextDue)},
            {QStringLiteral("gifts"), gifts},
        });
    }
    const QJsonObject root {
        {QStringLiteral("format"), PlanFile::FormatVersion},
        {QStringLiteral("plans"), plans},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

PlanFileReading PlanFileFromJson(const QByteArray &bytes)
{
    PlanFileReading reading;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        reading.error = QCoreApplication::translate("GivingPlan", "it is not a JSON document (%1)").arg(parseError.errorString());
        return reading;
    }
    const QJsonObject root = doc.object();
    const QJsonValue format = root.value(QLatin1String("format"));
    if (!format.isDouble()) {
        reading.error = QCoreApplication::translate("GivingPlan", "it has no format version");
        return reading;
    }
    // Checked before the plans are looked at, so a file in another format is reported as such and
    // not as a damaged one.
    if (format.toDouble() != PlanFile::FormatVersion) {
        reading.error = QCoreApplication::translate("GivingPlan", "it has format version %1, which this version of the program does not read")
                            .arg(format.toDouble());
        return reading;
    }
    const QJsonValue plans = root.value(QLatin1String("plans"));
    if (!plans.isArray() || plans.toArray().size() > MaxPlans) {
        reading.error = QCoreApplication::translate("GivingPlan", "it has no list of plans");
        return reading;
    }
    Reader reader;
    for (const QJsonValue &p : plans.toArray()) {
        if (!p.isObject()) {
            reader.fail(QCoreApplication::translate("GivingPlan", "a plan is not an object"));
            break;
        }
        GivingPlan plan = reader.plan(p.toObject());
        // Must come before the append, or each plan would find itself and count as a duplicate.
        if (reading.file.find(plan.id))
            reader.fail(QCoreApplication::translate("GivingPlan", "two plans have the same id"));
        reading.file.plans.append(std::move(plan));
        if (!reader.error.isEmpty())
            break;
    }
    if (!reader.error.isEmpty()) {
        reading.error = reader.error;
        // Drops the plans read before the fault too, so a caller cannot mistake part of the list
        // for the whole.
        reading.file = PlanFile();
    }
    return reading;
}

PlanFileReading ReadPlanFile(const QString &path)
{
    // A file that does not exist yet is no error: it reads as an empty list of plans, unlike one
    // that exists but cannot be read.
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, PlanFileReadLimit);
    if (!bytes) {
        PlanFileReading reading;
        reading.error = QCoreApplication::translate("GivingPlan", "it cannot be read");
        return reading;
    }
    return PlanFileFromJson(*bytes);
}

// Replaces the whole list, so the caller must pass the plans it wants to keep along with the
// changed ones, and check the result for a failed write.
bool WritePlanFile(const QString &path, const PlanFile &file)
{
    return TextFile::writeAtomically(path, PlanFileToJson(file), TextFile::NewFileAccess::OwnerOnly);
}
