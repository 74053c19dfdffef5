// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/gui/planswindow.h"

#include "core/gui/fieldtextvalidator.h"
#include "core/gui/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each row keeps its plan's id under this role in column 0, so a selection is traced to a plan by
// id and not by row number or name.
constexpr int PlanIdRole = Qt::UserRole + 1;
// Counted as QLineEdit counts, in UTF-16 units; a longer suggested name is cut to this length as
// well.
constexpr int MaxPlanNameLength = 200;

} // namespace

// A free function has no tr(), so the translation context is named by hand; both windows below
// take their cadence words from here.
QString PlanCadenceCaption(PlanCadence cadence)
{
    switch (cadence) {
    case PlanCadence::Once: return QCoreApplication::translate("PlansWindow", "Once");
    case PlanCadence::Monthly: return QCoreApplication::translate("PlansWindow", "Monthly");
    case PlanCadence::Quarterly: return QCoreApplication::translate("PlansWindow", "Quarterly");
    case PlanCadence::Yearly: return QCoreApplication::translate("PlansWindow", "Yearly");
    }
    // Reached only with a value outside the four enumerators, which gives a null string.
    return {};
}

// Builds the fields first and fills in the date last: cadenceChanged() reads m_cadence and writes
// m_firstDue, so both must exist before it runs.
SavePlanDialog::SavePlanDialog(const QString &suggestedName, const QDate &today, QWidget *parent)
    : QDialog(parent)
    , m_today(today)
{
    setObjectName(QStringLiteral("frmSavePlan"));
    setWindowTitle(tr("Save as Plan"));
    auto *form = new QFormLayout;
    m_name = new QLineEdit(suggestedName, this);
    m_name->setObjectName(QStringLiteral("planName"));
    m_name->setMaxLength(MaxPlanNameLength);
    // The name is shown in lists, the status line and notifications: one
    // line. A pasted line end joins quietly; other control characters are
    // refused with the reason.
    GuardField(m_name, FieldKind::SingleLine, ShowInputError)->setQuietFilter([](const QString &t) { return OnOneLine(t); });
    // With the whole suggestion selected, the first key typed replaces it.
    m_name->selectAll();
    m_cadence = new QComboBox(this);
    m_cadence->setObjectName(QStringLiteral("planCadence"));
    for (PlanCadence c : {PlanCadence::Once, PlanCadence::Monthly, PlanCadence::Quarterly, PlanCadence::Yearly})
        m_cadence->addItem(PlanCadenceCaption(c), int(c));
    // Index 1 is Monthly in the order added above. This runs before currentIndexChanged is
    // connected, while m_firstDue is still null; connected earlier, the slot would use that null
    // pointer.
    m_cadence->setCurrentIndex(1);
    m_firstDue = new QDateEdit(this);
    m_firstDue->setObjectName(QStringLiteral("planFirstDue"));
    m_firstDue->setCalendarPopup(true);
    m_firstDue->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Repeat:"), m_cadence);
    form->addRow(tr("&Next due on:"), m_firstDue);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    m_save = buttons->button(QDialogButtonBox::Save);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tests the trimmed text, as choice() returns it trimmed: a name of blanks alone cannot be
    // saved.
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_save->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_cadence, &QComboBox::currentIndexChanged, this, &SavePlanDialog::cadenceChanged);
    // The suggested name was set before textChanged was connected, so the button's first state has
    // to be set by hand.
    m_save->setEnabled(!suggestedName.trimmed().isEmpty());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    cadenceChanged();
}

// Runs once from the constructor and again at each change of cadence. It replaces the date in the
// field, including one the donor had already picked.
void SavePlanDialog::cadenceChanged()
{
    const auto cadence = PlanCadence(m_cadence->currentData().toInt());
    // Today's session is given now: the plan is next due one step later.
    const QDate next = cadence == PlanCadence::Once ? m_today.addDays(1)
                                                    : PlanDueDate(m_today, cadence, 1);
    // Both offers lie after today, so this minimum never moves the date set next; it only limits
    // what the donor can pick.
    m_firstDue->setMinimumDate(m_today);
    m_firstDue->setDate(next);
    // Remembered so that choice() can tell an accepted offer from a date picked by hand.
    m_offered = next;
}

SavePlanChoice SavePlanDialog::choice() const
{
    const auto cadence = PlanCadence(m_cadence->currentData().toInt());
    const QDate due = m_firstDue->date();
    // Monthly on Jan 31 offers Feb 28 in a common year. Left alone, the anchor is Jan 31 and the
    // date after that is Mar 31; changed to Feb 27, the anchor is Feb 27 and later dates fall on
    // the 27th. The dates are compared by value, so going back to the offered date counts as
    // accepting it. A one-time plan has no later dates to derive and is anchored on its due date.
    const QDate anchor = due == m_offered && cadence != PlanCadence::Once ? m_today : due;
    return {m_name->text().trimmed(), cadence, due, anchor};
}

// Blocks in exec() until the dialog is answered; the choice is copied out before the dialog is
// destroyed on return.
std::optional<SavePlanChoice> SavePlanDialog::ask(const QString &suggestedName, const QDate &today, QWidget *parent)
{
    SavePlanDialog dialog(suggestedName, today, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

// The list starts empty, so the closing updateButtons() leaves Start and Delete disabled until
// showPlans() brings in a plan.
PlansWindow::PlansWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlans"));
    setWindowTitle(tr("Giving Plans"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("planList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Plan"), tr("Repeats"), tr("Next due"), tr("Budget"), tr("Organizations")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_start = new QPushButton(tr("&Start"), this);
    m_start->setObjectName(QStringLiteral("planStart"));
    m_remove = new QPushButton(tr("&Delete"), this);
    m_remove->setObjectName(QStringLiteral("planDelete"));
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("planClose"));
    m_autostart = new QCheckBox(tr("&Remind me of due plans when I log in"), this);
    m_autostart->setObjectName(QStringLiteral("planAutostart"));

    connect(m_list, &QTreeWidget::currentItemChanged, this, &PlansWindow::updateButtons);
    // Activating a row does the same as Start. The id is passed as a copy, so a receiver may call
    // showPlans() and clear the list while it handles the signal.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] {
        if (!selectedPlanId().isEmpty())
            emit startRequested(selectedPlanId());
    });
    connect(m_start, &QPushButton::clicked, this, [this] {
        if (!selectedPlanId().isEmpty())
            emit startRequested(selectedPlanId());
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (!selectedPlanId().isEmpty())
            emit removeRequested(selectedPlanId());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // toggled also fires when code changes the box, which is why showPlans() blocks the box's
    // signals.
    connect(m_autostart, &QCheckBox::toggled, this, &PlansWindow::autostartToggled);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_autostart);
    layout->addLayout(buttons);
    resize(620, 320);
    updateButtons();
}

// Rebuilds all the rows from the given plans. The selection follows the plan's id, so it survives
// a change of order; when that plan has gone, the first row is selected.
void PlansWindow::showPlans(const PlanFile &plans, const QDate &today, bool autostartOn)
{
    // Read before clear(), which deletes the item that holds the id.
    const QString selected = selectedPlanId();
    m_list->clear();
    for (const GivingPlan &plan : plans.plans) {
        // An invalid next date means a one-time plan that has been given, so a word stands in
        // place of the date.
        QString due = plan.nextDue.isValid() ? plan.nextDue.toString(Qt::ISODate) : tr("given");
        if (plan.isDueOn(today))
            due += QLatin1Char(' ') + tr("(due)");
        // Passing the list as parent appends the row and makes the list its owner. The texts
        // follow the order of the header labels.
        auto *item = new QTreeWidgetItem(m_list, {plan.name, PlanCadenceCaption(plan.cadence), due,
                                                  plan.budget.toGroupedText(), QString::number(plan.gifts.size())});
        // Set before the row can become current: currentItemChanged runs updateButtons(), which
        // looks for this id.
        item->setData(0, PlanIdRole, plan.id);
        if (plan.id == selected)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Holds to the end of the function. Without it, showing the stored setting would emit
    // autostartToggled as if the donor had clicked the box.
    const QSignalBlocker blocker(m_autostart);
    m_autostart->setChecked(autostartOn);
    updateButtons();
}

// Empty when no row is current; the callers take that as nothing to act on.
QString PlansWindow::selectedPlanId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->data(0, PlanIdRole).toString() : QString();
}

void PlansWindow::updateButtons()
{
    const bool any = !selectedPlanId().isEmpty();
    m_start->setEnabled(any);
    m_remove->setEnabled(any);
}
