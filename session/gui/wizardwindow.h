// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QPointer>
#include <QDialog>

#include <functional>
#include <optional>

class DataPaths;
class InfoWindow;
class QLabel;
class QPushButton;
class QRadioButton;

// The two choices the getting-started wizard makes for the main window.
// Fees: AddToBudget checks mnuAddFees and selects Option3(0); DeductFromBudget
// checks mnuDeductFees and selects Option3(1). Entry: Currency checks
// mnuDirectCurr with the unit "$"; PercentOfBalance checks mnuPercentBal
// with the unit "%".
enum class WizardFeeMode { AddToBudget, DeductFromBudget };
enum class WizardEntryMode { Currency, PercentOfBalance };

// The steps of the wizard without a window: 1 the welcome, 2 the fees
// question, 3 the entry mode question; Continue on step 3 ends it.
class WizardFlow final
{
public:
    explicit WizardFlow(const QString &productName);

    struct Page
    {
        QString text;            // Label1
        QString answers[2];      // Option1(0), Option1(1)
        bool answersVisible = false;
        bool answersEnabled = true;
        int fixedAnswer = -1;    // the answer shown chosen and fixed, -1 none
    };
    // What one Continue did.
    struct Outcome
    {
        bool advanced = false;                     // false: nothing happened
        std::optional<WizardFeeMode> feeMode;      // step 2 answered
        std::optional<WizardEntryMode> entryMode;  // step 3 answered
        bool finished = false;                     // show payment options, close
    };

    void restart();
    int step() const { return m_step; }
    QString caption() const;
    const Page &page() const { return m_page; }
    // The quick-help anchor of the question showing; "" on the welcome.
    QString helpAnchor() const;
    // Continue with answer 0, 1 or -1 (none chosen). A question without an
    // answer is not passed.
    Outcome advance(int answer);

    // After the first gift the fee handling is fixed until New Session: the
    // fee question then shows the handling in force, its answers disabled,
    // and why; Continue passes it without a choice. nullopt: not fixed.
    void setFixedFeeMode(std::optional<WizardFeeMode> inForce);
    std::optional<WizardFeeMode> fixedFeeMode() const { return m_fixedFeeMode; }
    static QString feesFixedText();

private:
    void showFeeQuestion();

    QString m_productName;
    int m_step = 1;
    Page m_page;
    std::optional<WizardFeeMode> m_fixedFeeMode;
};

// frmWizard: above the main window, not modal. The main window connects
// the choices and the payment options dialog; Help opens the quick-help
// page at the question's anchor.
class WizardWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardWindow)

public:
    explicit WizardWindow(QWidget *parent = nullptr);
    ~WizardWindow() override;

    const WizardFlow &flow() const { return m_flow; }

    void continueClick();   // Command1
    void helpClick();       // Command2
    // The session's fee handling is fixed (a gift was made) or free again.
    void setFixedFeeMode(std::optional<WizardFeeMode> inForce);

    // Opens "qhelp.html" at the anchor; unset: the information window does.
    std::function<void(const QString &anchor)> onShowHelp;
    // Without the hook, help opens the quick help page of paths in this window.
    void setHelpWindow(InfoWindow *window, const DataPaths &paths);

    QLabel *Label1 = nullptr;
    QRadioButton *Option1[2] = {};
    QPushButton *Command1 = nullptr;   // "&Continue"
    QPushButton *Command2 = nullptr;   // "&Help"
    QLabel *Image1 = nullptr;

signals:
    void feeModeChosen(WizardFeeMode mode);
    void entryModeChosen(WizardEntryMode mode);
    // The last step is passed: show the payment options dialog, not modal.
    void paymentOptionsRequested();

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int chosenAnswer() const;
    void showPage();
    void clearAnswers();

    WizardFlow m_flow;
    bool m_restartOnShow = false;
    QPointer<InfoWindow> m_helpWindow;
    const DataPaths *m_helpPaths = nullptr;
};
