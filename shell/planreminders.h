// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/givingplan.h"

#include <QDBusConnection>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// The desktop's notification service, as the plan reminders use it.
class PlanNotifications
{
public:
    virtual ~PlanNotifications() = default;
    // Shows a notification with a "Start" action; its id, 0 when none was
    // shown (no service, or it refused).
    virtual quint32 notify(const QString &summary, const QString &body) = 0;

    // A notification's action clicked, and a notification gone.
    std::function<void(quint32 id)> activated;
    std::function<void(quint32 id)> closed;
};

// org.freedesktop.Notifications on a D-Bus connection (the session bus).
class DBusPlanNotifications final : public QObject, public PlanNotifications
{
    Q_OBJECT

public:
    explicit DBusPlanNotifications(const QDBusConnection &bus, QObject *parent = nullptr);
    quint32 notify(const QString &summary, const QString &body) override;

private slots:
    void onActionInvoked(quint32 id, const QString &action);
    void onNotificationClosed(quint32 id, quint32 reason);

private:
    QDBusConnection m_bus;
    bool m_connected = false;
};

// One run of the reminder check: a notification for each plan due today;
// a click on one asks startPlan for that plan. Finished once every
// notification was clicked or closed, or after the longest wait.
class PlanCheck final : public QObject
{
    Q_OBJECT

public:
    PlanCheck(PlanNotifications &notifications, std::function<void(const QString &planId)> startPlan,
              QObject *parent = nullptr);

    // How many notifications were shown; finished() comes from the event
    // loop once all are answered (at once when none was shown).
    int run(const PlanFile &plans, const QDate &today, int longestWaitMs);

signals:
    void finished();

private:
    void settle(quint32 id, bool start);

    PlanNotifications &m_notifications;
    std::function<void(const QString &)> m_startPlan;
    QHash<quint32, QString> m_shown;   // notification id -> plan id
    // Answers that came while the service was still being asked (before
    // the id was known): notification id -> clicked.
    QHash<quint32, bool> m_early;
    bool m_running = false;
    QTimer m_longestWait;
};

// The text of a plan's notification and of the hint in the main window.
QString PlanDueSummary(const GivingPlan &plan);
QString PlanDueBody(const GivingPlan &plan);

// --check-plans: reads the plans file at plansPath, notifies of the due ones
// over the session bus and waits for the notifications; a click starts this
// program (program, with arguments and --start-plan ID). 0 also when there
// is no notification service or no plan is due.
int RunPlanCheck(const QString &plansPath, const QDate &today, const QString &program,
                 const QStringList &arguments);

// The donor's login programs folder: $XDG_CONFIG_HOME/autostart, else
// ~/.config/autostart.
QString AutostartFolder(const QProcessEnvironment &environment);
QString AutostartEntryName();   // "alvora-plans.desktop"
// The entry's text: runs program with arguments and --check-plans at login.
// Empty when a path cannot be written into an entry (a line break in it).
QString AutostartEntryText(const QString &program, const QStringList &arguments);
// Writes (through the checked writer) or removes the entry; false on failure,
// the folder as it was.
bool SetAutostartEntry(const QString &folder, bool on, const QString &program, const QStringList &arguments);
bool AutostartEntryExists(const QString &folder);
