// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/checkoutbinding.h"

#include "core/settingstable.h"

#include "core/config.h"
#include "core/settings.h"
#include "profile/donorprofile.h"
#include "records/checkout.h"
#include "records/history.h"
#include "records/programcheckoutservices.h"
#include "records/gui/payoptwindow.h"
#include "records/sessioncheckout.h"
#include "core/appmessage.h"
#include "server/gui/infowindow.h"
#include "core/gui/messagebox.h"
#include "server/gui/programend.h"
#include "session/rates.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"

#include <QPushButton>

// Carries one checkout attempt from the donor's choices to the payment page. The Continue button
// and the window's onFinishSession callback both enter finishSession(), which gathers the input,
// lets FinishSession() decide and then acts on the outcome. When a payment method is still needed,
// the attempt ends with the dialog open, and paymentMethodChosen() later starts a new attempt from
// the top. The pending checkout links the two attempts, and a restarted session clears it.
CheckoutBinding::CheckoutBinding(MainWindow &window, const Parts &parts)
    : QObject(&window)
    , m_window(window)
    , m_parts(parts)
{
    connect(window.Command1_1, &QPushButton::clicked, this, [this] { finishSession(); });
    window.onFinishSession = [this] { finishSession(); };
    connect(&parts.paymentDialog, &PayOptWindow::methodChosen, this,
            [this](PaymentMethod method) { paymentMethodChosen(method); });
    // New Session: no checkout waits any more.
    connect(&parts.controller.session(), &DonationSession::restarted, this,
            [this] { m_parts.pendingCheckout.clear(); });
}

void CheckoutBinding::paymentMethodChosen(PaymentMethod method)
{
    // A choice made while no checkout waits is only shown. A resumed checkout reads the method
    // from paymentOptions, not from this argument.
    m_window.showPaymentMethod(method);
    // A checkout that waited for the method goes on from its start.
    if (m_parts.pendingCheckout.take() && m_window.onFinishSession)
        m_window.onFinishSession();
}

void CheckoutBinding::finishSession()
{
    MainWindow &window = m_window;
    DonationSession &session = m_parts.controller.session();
    PendingCheckout &pendingCheckout = m_parts.pendingCheckout;
    // Each path from here has to settle the pending state: refused input clears it, otherwise
    // apply() sets it from the outcome.
    pendingCheckout.start();
    window.setCursor(Qt::WaitCursor);

    CheckoutChoices choices;
    choices.method = m_parts.paymentOptions.method();
    choices.contactFields = m_parts.profile.contactFields();
    choices.rankingChecked = m_parts.profile.ranking();
    choices.rankOptSetting = Settings::rankOptScrambled(m_parts.settings);
    choices.roundTotals = session.roundTotals();
    const std::optional<CheckoutInput> input =
        CheckoutInputFromSession(session, choices, CheckoutInputFromConfig(m_parts.settings));
    if (!input) {
        // The fee sums do not fit: nothing is sent, the donor may go on.
        window.unsetCursor();
        pendingCheckout.clear();
        QString stage = QStringLiteral(" 1");
        ShowAppMessage(AppMessageCode::NormalOperation, AppMessageTitleKind::RecoverableError, stage);
        return;
    }

    ProgramCheckoutServices services(m_parts.server, m_parts.settings, HistoryFilePath(m_parts.dataPaths));
    const CheckoutOutcome outcome = FinishSession(services, *input);
    window.unsetCursor();
    // Written through the reference in Parts, before the early returns below, so new rates stay
    // even when this attempt goes no further.
    if (outcome.rates)
        m_parts.rates = *outcome.rates;
    if (outcome.paymentTotal)
        session.setPaymentTotal(*outcome.paymentTotal);
    // Has to come before the payment dialog opens, since the method chosen there asks take()
    // whether a checkout waits.
    pendingCheckout.apply(outcome);

    if (outcome.result == CheckoutResult::NeedsPaymentMethod) {
        m_parts.paymentDialog.open();
        return;
    }
    // No return here: a message in the outcome is still shown, and the check for Finished below
    // ends the attempt.
    if (outcome.result == CheckoutResult::TooLargeToSend)
        ShowMessageBox({ProductName(), SessionTooLargeText(), QMessageBox::Warning, QMessageBox::Ok});
    if (outcome.message) {
        if (outcome.result == CheckoutResult::ServiceUnavailable) {
            ShowServiceUnavailable();
        } else {
            QString extra = outcome.message->extra;
            ShowAppMessage(outcome.message->code, outcome.message->titleKind, extra);
        }
    }
    if (outcome.endProgram) {
        // Barred: the program ends at once, without the closing steps.
        m_parts.end.quit(0);
        return;
    }
    if (outcome.result != CheckoutResult::Finished)
        return;

    InfoWindow &info = m_parts.info;
    info.setOwner(&window);
    OpenWebAddress(info, QUrl(outcome.paymentAddress));
    info.setWindowTitle(outcome.infoCaption);
    // Stored before the session and the history callback are told, so both can already read the
    // new summary through sessionSummary().
    m_sessionSummary = outcome.sessionSummary;
    session.checkoutFinished();
    if (outcome.historyWritten && window.onHistoryWritten)
        window.onHistoryWritten();
    // A failed history write does not undo the checkout: the payment address has been opened and
    // the session told by now.
    if (!outcome.historyWritten) {
        const QString why = services.historyFailureText();
        ShowMessageBox({ProductName(), why.isEmpty() ? HistoryNotWrittenText() : why, QMessageBox::Warning,
                        QMessageBox::Ok});
    }
}
