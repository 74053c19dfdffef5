// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/plansbinding.h"

#include "core/clock.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/gui/messagebox.h"
#include "records/paymentoptions.h"
#include "session/gui/planswindow.h"
#include "session/planstart.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/planreminders.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

// Connects the stored giving plans with the main window: saving the session as a plan, listing,
// starting and deleting plans, and hinting at those that are due. The plan file is the shared
// state; it is read anew for each action, changed in memory and written back, and the plans window
// and the hint are refreshed from it afterwards. Starting a plan only marks it in m_pendingPlan.
// Its next date moves on when the session reports checkoutDone, and a restart before that clears
// the mark.
PlansBinding::PlansBinding(MainWindow &window, Parts parts)
    : QObject(&window)
    , m_window(window)
    , m_parts(std::move(parts))
{
    connect(window.mnuSavePlan, &QAction::triggered, this, [this] { savePlan(); });
    connect(window.mnuPlans, &QAction::triggered, this, [this] { showPlans(); });
    DonationSession &session = m_parts.controller.session();
    connect(&session, &DonationSession::checkoutDone, this, [this] { sessionContinued(); });
    // Another New Session drops the plan's session; the plan stays due.
    connect(&session, &DonationSession::restarted, this, [this] { m_pendingPlan.clear(); });
}

PlansWindow *PlansBinding::plansWindow() const
{
    return m_plansWindow;
}

QLabel *PlansBinding::hintLabel() const
{
    return m_hint;
}

QString PlansBinding::plansFilePath() const
{
    return m_parts.dataPaths.donorFile(PlanFile::fileName());
}

// Reads the file and reports a failure itself, so callers just stop on an empty result. whatFails
// is the translated end of the message and names what the caller could not do.
std::optional<PlanFile> PlansBinding::readPlans(const QString &whatFails)
{
    const PlanFileReading reading = ReadPlanFile(plansFilePath());
    if (reading.ok())
        return reading.file;
    ShowMessageBox({ProductName(),
                    tr("The giving plans file %1 cannot be read: %2. It is left as it is; %3")
                        .arg(plansFilePath(), reading.error, whatFails),
                    QMessageBox::Warning, QMessageBox::Ok});
    return std::nullopt;
}

// Reports its own failure too. Callers refresh the window and the hint only on true, because both
// read the file and not the changed copy in memory.
bool PlansBinding::writePlans(const PlanFile &plans)
{
    if (WritePlanFile(plansFilePath(), plans))
        return true;
    ShowMessageBox({ProductName(),
                    tr("The giving plans could not be written to %1; the file is as it was.").arg(plansFilePath()),
                    QMessageBox::Warning, QMessageBox::Ok});
    return false;
}

void PlansBinding::savePlan()
{
    DonationSession &session = m_parts.controller.session();
    if (session.gifts().isEmpty()) {
        ShowMessageBox({ProductName(), tr("This session holds no gifts yet, so there is nothing to save as a plan."),
                        QMessageBox::Information, QMessageBox::Ok});
        return;
    }
    // Read before the dialog, so an unreadable file stops the command before the donor has typed
    // anything. The suggested name also needs the number of plans: with 2 stored it is "My plan
    // 3".
    std::optional<PlanFile> plans = readPlans(tr("no plan was saved."));
    if (!plans)
        return;
    const QDate today = m_parts.clock.today();
    const std::optional<SavePlanChoice> choice =
        SavePlanDialog::ask(tr("My plan %1").arg(plans->plans.size() + 1), today, &m_window);
    // The keys go back to the main window, also where no window manager
    // hands them on.
    m_window.activateWindow();
    if (!choice)
        return;
    plans->plans.append(PlanFromSession(session, session.paymentMethod(), choice->name, choice->cadence,
                                        choice->firstDue, choice->anchor));
    if (writePlans(*plans)) {
        refreshPlansWindow();
        showDueHint();
    }
}

void PlansBinding::showPlans()
{
    if (!m_plansWindow) {
        m_plansWindow = new PlansWindow(&m_window);
        connect(m_plansWindow, &PlansWindow::startRequested, this, [this](const QString &id) {
            // The plans window closes only if the plan was started; after a refusal or an error it
            // stays open for another choice. Its pointer is tested again because startPlan() can
            // show message boxes in between.
            if (startPlan(id) && m_plansWindow) {
                m_plansWindow->accept();
                m_window.activateWindow();
            }
        });
        connect(m_plansWindow, &PlansWindow::removeRequested, this, [this](const QString &id) { removePlan(id); });
        connect(m_plansWindow, &PlansWindow::autostartToggled, this, [this](bool on) { setAutostart(on); });
    }
    // An unreadable file ends the command here, before the window is filled or shown.
    std::optional<PlanFile> plans = readPlans(tr("no plan can be shown."));
    if (!plans)
        return;
    m_plansWindow->showPlans(*plans, m_parts.clock.today(),
                             AutostartEntryExists(AutostartFolder(QProcessEnvironment::systemEnvironment())));
    m_plansWindow->show();
    m_plansWindow->raise();
    m_plansWindow->activateWindow();
}

void PlansBinding::refreshPlansWindow()
{
    if (!m_plansWindow || !m_plansWindow->isVisible())
        return;
    // Reads the file directly and not through readPlans(): this runs after other actions, and a
    // failure leaves the window as it is without a further message.
    const PlanFileReading reading = ReadPlanFile(plansFilePath());
    if (reading.ok())
        m_plansWindow->showPlans(reading.file, m_parts.clock.today(),
                                 AutostartEntryExists(AutostartFolder(QProcessEnvironment::systemEnvironment())));
}

// True means the plan was started, even if the report at the end had something to warn about. A
// missing plan, an unreadable file or a No from the donor gives false and leaves the session
// untouched.
bool PlansBinding::startPlan(const QString &planId)
{
    std::optional<PlanFile> plans = readPlans(tr("no plan was started."));
    if (!plans)
        return false;
    const GivingPlan *plan = plans->find(planId);
    if (!plan) {
        ShowMessageBox({ProductName(), tr("There is no stored giving plan with the id %1.").arg(planId),
                        QMessageBox::Warning, QMessageBox::Ok});
        return false;
    }
    DonationSession &session = m_parts.controller.session();
    // Asked only when there are gifts to lose; an empty session is replaced without a question.
    if (!session.gifts().isEmpty()
        && !AskYesNo(tr("Start the plan \"%1\" as a new session? The gifts of this session are dropped.")
                         .arg(plan->name),
                     ProductName()))
        return false;
    const PlanStartOutcome outcome =
        StartPlanInSession(session, *plan, [this](PaymentMethod method) {
            // As if chosen in the payment dialog: the marquee line shows it.
            m_parts.payment.select(method);
            m_window.showPaymentMethod(method);
        });
    // Set only after the start has returned, since a restarted signal during it would clear the
    // mark again. If the budget was not taken the mark is empty, and a later checkout moves no
    // date.
    m_pendingPlan = outcome.budgetTaken ? plan->id : QString();
    hideHint();
    const QString report = PlanStartReport(outcome);
    if (!report.isEmpty())
        ShowMessageBox({ProductName(), report, QMessageBox::Warning, QMessageBox::Ok});
    return true;
}

void PlansBinding::sessionContinued()
{
    if (m_pendingPlan.isEmpty())
        return;
    // Copied and cleared before the file is touched, so a second checkoutDone cannot move the same
    // plan on twice.
    const QString planId = m_pendingPlan;
    m_pendingPlan.clear();
    std::optional<PlanFile> plans = readPlans(tr("the plan's next date was not moved on."));
    if (!plans)
        return;
    // Looked up by id in a fresh reading, because the file may have changed since the plan was
    // started.
    GivingPlan *plan = plans->find(planId);
    if (!plan)
        return;   // deleted meanwhile
    AdvancePlan(*plan, m_parts.clock.today());
    if (writePlans(*plans)) {
        refreshPlansWindow();
        showDueHint();
    }
}

void PlansBinding::removePlan(const QString &planId)
{
    std::optional<PlanFile> plans = readPlans(tr("no plan was deleted."));
    if (!plans)
        return;
    const GivingPlan *plan = plans->find(planId);
    if (!plan || !AskYesNo(tr("Delete the giving plan \"%1\"?").arg(plan->name), ProductName()))
        return;
    plans->plans.removeIf([&planId](const GivingPlan &p) { return p.id == planId; });
    // Must come before showDueHint(), which shows nothing while a plan is pending.
    if (planId == m_pendingPlan)
        m_pendingPlan.clear();
    if (writePlans(*plans)) {
        refreshPlansWindow();
        showDueHint();
    }
}

void PlansBinding::setAutostart(bool on)
{
    const QString folder = AutostartFolder(QProcessEnvironment::systemEnvironment());
    if (!SetAutostartEntry(folder, on, m_parts.program, m_parts.reminderArguments)) {
        ShowMessageBox({ProductName(),
                        on ? tr("The login reminder could not be written to %1.").arg(folder)
                           : tr("The login reminder in %1 could not be removed.").arg(folder),
                        QMessageBox::Warning, QMessageBox::Ok});
    }
    // Done after a failure as well: the window then shows whether the entry really exists, not
    // what was just clicked.
    refreshPlansWindow();
}

// The status area is there only while it shows a hint.
void PlansBinding::hideHint()
{
    // Cleared even when there is no label yet, so that no link can start a plan that is no longer
    // offered.
    m_hintPlan.clear();
    if (!m_hint)
        return;
    m_hint->hide();
    m_window.statusBar()->hide();
}

void PlansBinding::showDueHint()
{
    const PlanFileReading reading = ReadPlanFile(plansFilePath());
    const QList<GivingPlan> due = reading.file.duePlans(m_parts.clock.today());
    // No hint while a started plan awaits its checkout: that plan is still due in the file and
    // would be offered a second time.
    if (due.isEmpty() || !m_pendingPlan.isEmpty())
        return hideHint();
    if (!m_hint) {
        m_hint = new QLabel(&m_window);
        m_hint->setObjectName(QStringLiteral("planHint"));
        m_hint->setTextFormat(Qt::RichText);
        m_hint->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_hint->setFocusPolicy(Qt::TabFocus);
        // Connected once, when the label is made. The id is read from m_hintPlan at the click, so
        // the link starts whichever plan the hint shows by then.
        connect(m_hint, &QLabel::linkActivated, this, [this] {
            if (!m_hintPlan.isEmpty())
                startPlan(m_hintPlan);
        });
        m_window.statusBar()->addWidget(m_hint, 1);
    }
    const GivingPlan &first = due.constFirst();
    m_hintPlan = first.id;
    // The label takes rich text, so the summary is escaped; a "<" in it would otherwise be read as
    // markup.
    QString text = PlanDueSummary(first).toHtmlEscaped();
    // Only the first due plan is spelled out and the rest are counted: 3 due plans add "(and 2
    // more)".
    if (due.size() > 1)
        text += QLatin1Char(' ') + tr("(and %n more)", nullptr, int(due.size() - 1)).toHtmlEscaped();
    text += QStringLiteral(" &mdash; <a href=\"start\">%1</a>").arg(tr("Start").toHtmlEscaped());
    m_hint->setText(text);
    // Screen readers get the plain summary, without the escapes and the link markup.
    m_hint->setAccessibleName(PlanDueSummary(first));
    // hideHint() hides the whole status bar and not just the label, so both have to be shown
    // again.
    m_window.statusBar()->show();
    m_hint->show();
}
