// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/ranking.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// The donors-ranking dialog frmDonRankg: under which name the donor's entry
// appears. Filled from RankOpt when created; Ok stores the choice and closes,
// the close box closes without storing. Destroyed on close, so each showing
// starts from the stored choice.
class DonRankgWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DonRankgWindow)

public:
    // The choice is kept in settings.
    explicit DonRankgWindow(const SettingsStore &settings, QWidget *parent = nullptr);
    ~DonRankgWindow() override;

    // The choice the controls show now.
    RankingOption chosen() const;

    // Command1: stores the choice and closes, unless a business choice lacks
    // its name (the focus goes to the box and the dialog stays).
    void okClick();

    QLabel *Label1[2] = {};          // 0 "Business Name", 1 the question
    QRadioButton *Option1[3] = {};   // My Name, My Business, Both
    QButtonGroup *Option1Group = nullptr;
    QLineEdit *Text1 = nullptr;      // business name
    QPushButton *Command1 = nullptr; // "&Ok"

signals:
    // Ok stored this choice (just before the dialog closes).
    void accepted(const RankingOption &option);
    // The dialog closed, by Ok or by its close box.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void optionSelected(int index);

    const SettingsStore &m_settings;
};

// Shows a new dialog (not modal). The owner, when given, is enabled again
// and gets the keys back when the dialog closes in any way.
DonRankgWindow *ShowDonorsRanking(const SettingsStore &settings, QWidget *owner = nullptr);
