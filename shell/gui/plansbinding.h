// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/givingplan.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Clock;
class DataPaths;
class MainWindow;
class PaymentOptions;
class PlansWindow;
class QLabel;
class SessionController;

// Giving plans in the main window: Save as Plan and Plans in the File menu,
// the hint of a due plan in the status area, and starting a plan as a new
// session. The plan's next date moves on when its session is continued to
// the end of the checkout (a plan started and dropped stays due).
class PlansBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlansBinding)

public:
    struct Parts
    {
        SessionController &controller;
        PaymentOptions &payment;
        const DataPaths &dataPaths;
        const Clock &clock;
        // This program and the options a reminder at login runs it with.
        QString program;
        QStringList reminderArguments;
    };
    PlansBinding(MainWindow &window, Parts parts);

    void savePlan();
    void showPlans();
    // Starts the stored plan with that id; false when there is none or the
    // donor kept the session as it is.
    bool startPlan(const QString &planId);
    // The hint of the first due plan, or none.
    void showDueHint();

    QString plansFilePath() const;
    PlansWindow *plansWindow() const;
    QLabel *hintLabel() const;

private:
    // The stored plans; nullopt (after telling the donor) when the file
    // cannot be read, which is then never written over.
    std::optional<PlanFile> readPlans(const QString &whatFails);
    bool writePlans(const PlanFile &plans);
    void sessionContinued();
    void removePlan(const QString &planId);
    void setAutostart(bool on);
    void refreshPlansWindow();
    void hideHint();

    MainWindow &m_window;
    Parts m_parts;
    QPointer<PlansWindow> m_plansWindow;
    QPointer<QLabel> m_hint;
    QString m_hintPlan;
    QString m_pendingPlan;
};
