// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/planreminders.h"

#include "core/textfile.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QVariantMap>

#include <cstdio>

namespace {

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
const QString StartAction = QStringLiteral("default");

// A word of a desktop entry's Exec line: quoted, with the characters the
// entry format reserves escaped.
QString execWord(const QString &word)
{
    QString quoted;
    for (const QChar c : word) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The entry's own string escapes, then the field code sign.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

DBusPlanNotifications::DBusPlanNotifications(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_connected = true;
    // From any sender: a match on the service's name drops signals that come
    // before its owner is known. Ids the check did not get are ignored.
    m_bus.connect(QString(), NotificationsPath, NotificationsInterface, QStringLiteral("ActionInvoked"),
                  this, SLOT(onActionInvoked(quint32, QString)));
    m_bus.connect(QString(), NotificationsPath, NotificationsInterface, QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(quint32, quint32)));
}

quint32 DBusPlanNotifications::notify(const QString &summary, const QString &body)
{
    if (!m_connected)
        return 0;
    // A plain call: no introspection first, which would wait without events.
    QDBusMessage call = QDBusMessage::createMethodCall(NotificationsService, NotificationsPath,
                                                       NotificationsInterface, QStringLiteral("Notify"));
    const QStringList actions {StartAction, QCoreApplication::translate("PlanReminders", "Start")};
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("alvora")}};
    call << QStringLiteral("Alvora") << quint32(0) << QStringLiteral("alvora") << summary << body << actions << hints
         << qint32(-1);
    // Events go on while the answer is awaited (a service of this process
    // answers on its thread).
    const QDBusReply<quint32> reply = m_bus.call(call, QDBus::BlockWithGui, 10000);
    return reply.isValid() ? reply.value() : 0;
}

void DBusPlanNotifications::onActionInvoked(quint32 id, const QString &action)
{
    if (action == StartAction && activated)
        activated(id);
}

void DBusPlanNotifications::onNotificationClosed(quint32 id, quint32)
{
    if (closed)
        closed(id);
}

PlanCheck::PlanCheck(PlanNotifications &notifications, std::function<void(const QString &)> startPlan,
                     QObject *parent)
    : QObject(parent)
    , m_notifications(notifications)
    , m_startPlan(std::move(startPlan))
{
    m_longestWait.setSingleShot(true);
    connect(&m_longestWait, &QTimer::timeout, this, [this] {
        m_shown.clear();
        emit finished();
    });
    m_notifications.activated = [this](quint32 id) { settle(id, true); };
    m_notifications.closed = [this](quint32 id) { settle(id, false); };
}

int PlanCheck::run(const PlanFile &plans, const QDate &today, int longestWaitMs)
{
    int shown = 0;
    m_running = true;
    for (const GivingPlan &plan : plans.duePlans(today)) {
        m_early.clear();
        const quint32 id = m_notifications.notify(PlanDueSummary(plan), PlanDueBody(plan));
        if (id == 0)
            continue;
        ++shown;
        m_shown.insert(id, plan.id);
        if (m_early.contains(id))
            settle(id, m_early.value(id));
    }
    m_early.clear();
    m_running = false;
    // Finished comes from the event loop, also when every notification was
    // answered at once.
    if (m_shown.isEmpty())
        QTimer::singleShot(0, this, &PlanCheck::finished);
    else
        m_longestWait.start(longestWaitMs);
    return shown;
}

void PlanCheck::settle(quint32 id, bool start)
{
    const auto found = m_shown.constFind(id);
    if (found == m_shown.constEnd()) {
        // Perhaps the one being shown; any other is another program's.
        if (m_running)
            m_early[id] = m_early.value(id) || start;
        return;
    }
    const QString planId = found.value();
    m_shown.erase(found);
    if (start && m_startPlan)
        m_startPlan(planId);
    if (m_shown.isEmpty() && !m_running) {
        m_longestWait.stop();
        emit finished();
    }
}

QString PlanDueSummary(const GivingPlan &plan)
{
    return QCoreApplication::translate("PlanReminders", "Giving plan \"%1\" is due").arg(plan.name);
}

QString PlanDueBody(const GivingPlan &plan)
{
    return QCoreApplication::translate("PlanReminders", "Due on %1: %n organization(s), budget $%2.", nullptr,
                                       int(plan.gifts.size()))
        .arg(QLocale().toString(plan.nextDue, QLocale::ShortFormat), plan.budget.toGroupedText());
}

int RunPlanCheck(const QString &plansPath, const QDate &today, const QString &program, const QStringList &arguments)
{
    const PlanFileReading reading = ReadPlanFile(plansPath);
    if (!reading.ok()) {
        std::fprintf(stderr, "alvora: the plans file %s was not read: %s\n", qPrintable(plansPath),
                     qPrintable(reading.error));
        return 1;
    }
    if (reading.file.duePlans(today).isEmpty())
        return 0;
    DBusPlanNotifications notifications(QDBusConnection::sessionBus());
    PlanCheck check(notifications, [&program, &arguments](const QString &planId) {
        // Our own program, with the options this run was given (already
        // checked) and an id that names a stored plan.
        QProcess::startDetached(program, arguments + QStringList {QStringLiteral("--start-plan"), planId});
    });
    QObject::connect(&check, &PlanCheck::finished, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    // The notifications stay up a while; a donor away from the desk is not
    // waited for all day.
    check.run(reading.file, today, 30 * 60 * 1000);
    QCoreApplication::exec();
    return 0;
}

QString AutostartFolder(const QProcessEnvironment &environment)
{
    QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME counts as unset, as the desktop does it.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString AutostartEntryName()
{
    return QStringLiteral("alvora-plans.desktop");
}

QString AutostartEntryText(const QString &program, const QStringList &arguments)
{
    QStringList words {execWord(program)};
    for (const QString &a : arguments)
        words << execWord(a);
    words << QStringLiteral("--check-plans");
    for (const QString &w : std::as_const(words)) {
        for (const QChar c : w) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return {};
        }
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Alvora giving plan reminders\n"
                          "Comment=Shows a notification when a giving plan is due\n"
                          "Exec=%1\n"
                          "Icon=alvora\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(words.join(QLatin1Char(' ')));
}

bool SetAutostartEntry(const QString &folder, bool on, const QString &program, const QStringList &arguments)
{
    const QString path = folder + QLatin1Char('/') + AutostartEntryName();
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    const QString text = AutostartEntryText(program, arguments);
    if (text.isEmpty() || !QDir().mkpath(folder))
        return false;
    return TextFile::writeAtomically(path, text.toUtf8());
}

bool AutostartEntryExists(const QString &folder)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + AutostartEntryName());
}
