// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/paymentmethod.h"

#include <QPointer>
#include <QUrl>
#include <QDialog>

class DataPaths;
class PaymentOptions;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The payment options dialog frmPayOpt: a window of its own, above the main
// window, never destroyed while the program runs; its selected option is the
// session's payment method (PaymentOptions). It hands the confirmed method
// back by signal; what the main window shows of it is the main window's.
class PayOptWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PayOptWindow)

public:
    // The help page comes from the shipped folder of paths.
    PayOptWindow(PaymentOptions &options, const DataPaths &paths, QWidget *parent = nullptr);
    ~PayOptWindow() override;

    PaymentOptions &options() { return m_options; }

    // The window that is disabled while the dialog waits and enabled again
    // when it closes; the dialog is placed over it.
    void setOwner(QWidget *owner);
    QWidget *owner() const { return m_owner; }

    // Shows the dialog without blocking; the owner stays usable unless
    // disableOwner (the session's wait before the first gift).
    void open(bool disableOwner = false);
    // EnsurePaymentMethod's wait: when no method is selected, shows the
    // dialog with the owner disabled and returns once it is hidden, with the
    // method chosen (None when it was closed without one). Returns at once
    // when a method is selected.
    PaymentMethod waitForMethod();
    // A click on the main window's background: a shown dialog comes to the front.
    void bringToFrontIfShown();

    // Command1(0) and Command1(1).
    void continueClick();
    void helpClick();

    QRadioButton *Option1[3] = {};
    QButtonGroup *Option1Group = nullptr;
    QPushButton *Command1[2] = {};   // 0 Continue, 1 Help
    QLabel *Label1 = nullptr;

signals:
    // Continue confirmed the method; the dialog is hidden by then.
    void methodChosen(PaymentMethod method);
    // Help: the page to show in the information window.
    void helpRequested(const QUrl &page);
    // The dialog was hidden (Continue or its close box).
    void closed();

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void optionClicked(int index);
    void showMethod(PaymentMethod method);

    PaymentOptions &m_options;
    const DataPaths &m_paths;
    QPointer<QWidget> m_owner;
};

// The address Help shows: qhelp.html of the data folder at its card-fee anchor.
QUrl PaymentHelpUrl(const DataPaths &paths);
