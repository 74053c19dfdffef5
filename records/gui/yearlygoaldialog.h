// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Yearly Goal…": asks for the amount the donor means to give in a calendar
// year. Enter takes OK, Escape cancels; an empty box clears the goal, and
// text that is no amount keeps the dialog open with a hint.
class YearlyGoalDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YearlyGoalDialog)

public:
    explicit YearlyGoalDialog(const std::optional<Money> &goal, QWidget *parent = nullptr);
    ~YearlyGoalDialog() override;

    // The goal once accepted; nullopt: no goal.
    std::optional<Money> goal() const { return m_goal; }

    void accept() override;

    QLabel *lblGoal = nullptr;
    QLineEdit *txtGoal = nullptr;
    QLabel *lblHint = nullptr;
    QDialogButtonBox *buttons = nullptr;

private:
    std::optional<Money> m_goal;
};

// Shows the dialog modal over parent; nullopt when the donor cancelled,
// else the chosen goal (itself nullopt for none).
std::optional<std::optional<Money>> AskYearlyGoal(const std::optional<Money> &goal, QWidget *parent);
