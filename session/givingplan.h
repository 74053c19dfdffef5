// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/gift.h"
#include "core/money.h"
#include "session/donationsession.h"
#include "session/paymentmethod.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How often a plan falls due.
enum class PlanCadence : quint8 { Once, Monthly, Quarterly, Yearly };

// One organization of a plan: a fixed amount, or a weight that shares what
// the fixed amounts leave of the budget.
struct PlanGift
{
    qint32 organizationId = 0;
    QString organizationName;   // as the list showed it, to name it when it has left
    Money amount;               // zero for a weighted gift
    qint64 weight = 0;          // zero for a fixed amount
    Delivery delivery = Delivery::DonorsPool;
    QString from;               // the name it is sent from, or "Anonymous"
    bool certificate = false;
    bool proof = false;

    bool isWeighted() const { return weight > 0; }
    friend bool operator==(const PlanGift &, const PlanGift &) = default;
};

// A named list of gifts with the session's options and when it falls due.
struct GivingPlan
{
    QString id;                 // made once, never shown; letters, digits and '-'
    QString name;
    QList<PlanGift> gifts;
    Money budget;
    PaymentMethod paymentMethod = PaymentMethod::None;
    FeeHandling feeHandling = FeeHandling::Add;
    PlanCadence cadence = PlanCadence::Monthly;
    // The first due date: its day of the month is kept across short months.
    QDate anchor;
    // Invalid once a one-time plan has been given.
    QDate nextDue;

    bool isDueOn(const QDate &today) const { return nextDue.isValid() && nextDue <= today; }
    friend bool operator==(const GivingPlan &, const GivingPlan &) = default;
};

// The n-th date of the cadence from the anchor (n = 0 is the anchor): the
// anchor's day, or the month's last day when the month is shorter.
QDate PlanDueDate(const QDate &anchor, PlanCadence cadence, int n);
// The first date of the cadence after `after`; invalid for Once.
QDate NextPlanDueDate(const QDate &anchor, PlanCadence cadence, const QDate &after);
// The plan given on `today`: its next date moves past today and past the
// date it was due (a one-time plan has none left).
void AdvancePlan(GivingPlan &plan, const QDate &today);

// The cadence's stored word ("once", "monthly", ...) and back.
QString PlanCadenceKey(PlanCadence cadence);
std::optional<PlanCadence> PlanCadenceFromKey(const QString &key);

// A new plan id (random; only ever matched against stored plans).
QString NewPlanId();
// Whether text has the form of a plan id (so that it is safe to print and
// compare); says nothing about whether such a plan exists.
bool IsPlanIdText(const QString &text);

// The plans file: one JSON document with a format version.
struct PlanFile
{
    static constexpr int FormatVersion = 1;
    static QString fileName() { return QStringLiteral("plans.json"); }

    QList<GivingPlan> plans;

    const GivingPlan *find(const QString &id) const;
    GivingPlan *find(const QString &id);
    // Plans due on today, in stored order.
    QList<GivingPlan> duePlans(const QDate &today) const;
};

struct PlanFileReading
{
    PlanFile file;
    // Empty when the file was read or is missing; else why it was not read.
    // A file that was not read is never written over.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

QByteArray PlanFileToJson(const PlanFile &file);
PlanFileReading PlanFileFromJson(const QByteArray &bytes);

// Reads the file at path; a missing file is an empty plan list.
PlanFileReading ReadPlanFile(const QString &path);
// Writes the whole file through the checked writer; false when the old file
// stays as it was.
bool WritePlanFile(const QString &path, const PlanFile &file);
