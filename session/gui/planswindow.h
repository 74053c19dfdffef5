// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/givingplan.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// What the donor chose in the Save as Plan dialog.
struct SavePlanChoice
{
    QString name;
    PlanCadence cadence = PlanCadence::Monthly;
    QDate firstDue;
    // The day the dates keep: today when the donor took the date offered
    // (Jan 31 stays the 31st after Feb 28), else the date chosen.
    QDate anchor;
};

// Asks for the new plan's name, cadence and first due date; nullopt when
// cancelled. The date starts one cadence after today.
class SavePlanDialog final : public QDialog
{
    Q_OBJECT

public:
    SavePlanDialog(const QString &suggestedName, const QDate &today, QWidget *parent = nullptr);
    SavePlanChoice choice() const;

    static std::optional<SavePlanChoice> ask(const QString &suggestedName, const QDate &today, QWidget *parent);

private:
    void cadenceChanged();

    QDate m_today;
    QDate m_offered;
    QLineEdit *m_name = nullptr;
    QComboBox *m_cadence = nullptr;
    QDateEdit *m_firstDue = nullptr;
    QPushButton *m_save = nullptr;
};

// The list of plans: Start, Delete and the reminder at login. It shows the
// plans it is given and tells what the donor asked for; the binding does it.
class PlansWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit PlansWindow(QWidget *parent = nullptr);
    void showPlans(const PlanFile &plans, const QDate &today, bool autostartOn);
    QString selectedPlanId() const;

signals:
    void startRequested(const QString &planId);
    void removeRequested(const QString &planId);
    void autostartToggled(bool on);

private:
    void updateButtons();

    QTreeWidget *m_list = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_remove = nullptr;
    QCheckBox *m_autostart = nullptr;
};

// "Monthly", "Once", ... as the windows show a cadence.
QString PlanCadenceCaption(PlanCadence cadence);
