#pragma once

#include "session/paymentmethod.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class MainWindow;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The payment options dialog frmPayOpt: a window of its own, above the
// others, never destroyed while the program runs; its selected option is the
// session's payment method (PaymentOptions).
class PayOptWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PayOptWindow)

public:
    explicit PayOptWindow(QWidget *parent = nullptr);
    ~PayOptWindow() override;

    void setMainWindow(MainWindow *main);
    MainWindow *mainWindow() const;

    // Command1(0) and Command1(1).
    void continueClick();
    void helpClick();

    // The checkout to resume when it waited for a method (FinishSession).
    std::function<void()> onFinishSession;
    // Shows the help page; unset: the information window does.
    std::function<void(const QUrl &page)> onShowHelp;

    QRadioButton *Option1[3] = {};
    QButtonGroup *Option1Group = nullptr;
    QPushButton *Command1[2] = {};   // 0 Continue, 1 Help
    QLabel *Label1 = nullptr;

signals:
    // The dialog was hidden (Continue or its close box).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void optionClicked(int index);
    void showMethod(PaymentMethod method);

    QPointer<MainWindow> m_main;
};

PayOptWindow &PayOpt();
bool PayOptExists();
void DestroyPayOpt();

// The address Help shows: qhelp.html of the data folder at its card-fee anchor.
QUrl PaymentHelpUrl();

// Shows the dialog without blocking and with the main window left usable
// (menu item, checkout).
void OpenPaymentOptions(MainWindow &main);
// Shows it with the main window disabled until it is closed (the session's
// wait before the first gift); closing enables the main window again.
void ShowPaymentOptions(MainWindow &main);
// EnsurePaymentMethod's wait: when no method is selected, shows the dialog
// as ShowPaymentOptions does and returns once it is hidden, with the method
// chosen (or None when it was closed without one). Returns at once when a
// method is selected.
PaymentMethod WaitForPaymentMethod(MainWindow &main);

// Connects the dialog to the main window: "Change Payment Method", the
// background click that brings a shown dialog to the front.
void InstallPaymentOptions(MainWindow &main);
