// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/yearlygoaldialog.h"

#include "records/givingstatement.h"
#include "records/yearingiving.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a yearly goal in a one-line box and keeps the answer in m_goal. The constructor shows
// the present goal, accept passes the typed text through ReadGoalInput and closes the dialog only
// if the result is not Invalid, and AskYearlyGoal wraps one run of it all. Until accept succeeds,
// m_goal holds the goal passed in.
YearlyGoalDialog::YearlyGoalDialog(const std::optional<Money> &goal, QWidget *parent)
    : QDialog(parent)
    , m_goal(goal)
{
    setObjectName(QStringLiteral("frmYearlyGoal"));
    setWindowTitle(tr("Yearly Goal"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);

    lblGoal = new QLabel(tr("&Giving goal for the year:"), this);
    lblGoal->setObjectName(QStringLiteral("lblGoal"));
    txtGoal = new QLineEdit(this);
    txtGoal->setObjectName(QStringLiteral("txtGoal"));
    txtGoal->setAccessibleName(tr("Giving goal for the year"));
    txtGoal->setAccessibleDescription(tr("An amount in dollars; leave it empty for no goal"));
    txtGoal->setMaxLength(40);
    // Shown rounded to cents; if the rounding gives no value, the goal itself is written instead.
    if (goal)
        txtGoal->setText(goal->roundedToCents().value_or(*goal).toFixed2Text());
    txtGoal->selectAll();
    lblGoal->setBuddy(txtGoal);
    lblHint = new QLabel(tr("Leave it empty for no goal."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &YearlyGoalDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &YearlyGoalDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addWidget(lblGoal);
    column->addWidget(txtGoal);
    column->addWidget(lblHint);
    column->addWidget(buttons);
    setMinimumWidth(340);
}

YearlyGoalDialog::~YearlyGoalDialog() = default;

void YearlyGoalDialog::accept()
{
    const GoalInput input = ReadGoalInput(txtGoal->text());
    // Returning without QDialog::accept keeps the dialog open. The text is selected, so typing
    // replaces it.
    if (input.kind == GoalInput::Kind::Invalid) {
        lblHint->setText(tr("Type an amount above zero, such as 5000, or leave it empty for no goal."));
        txtGoal->setFocus();
        txtGoal->selectAll();
        return;
    }
    // Invalid is ruled out above, so whatever is not Set clears the goal. It is stored before
    // QDialog::accept closes the dialog.
    m_goal = input.kind == GoalInput::Kind::Set ? std::optional<Money>(input.goal) : std::nullopt;
    QDialog::accept();
}

std::optional<std::optional<Money>> AskYearlyGoal(const std::optional<Money> &goal, QWidget *parent)
{
    YearlyGoalDialog dialog(goal, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Callers test the outer optional first: for a cleared goal it holds a value, and that value
    // is nullopt.
    return dialog.goal();
}
