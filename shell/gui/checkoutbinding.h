// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/paymentoptions.h"

#include <QObject>
#include <QString>

class DataPaths;
class DonorProfile;
class InfoWindow;
class MainWindow;
class PayOptWindow;
class PendingCheckout;
class ProgramEnd;
struct Rates;
class ServerConnection;
class SessionController;
class SettingsStore;

// Continue: the checkout on the session as it stands, resumed by the payment
// dialog once a method is chosen, and the summary of the last finished one
// that "Print this session" prints. Made with the main window and its child.
class CheckoutBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckoutBinding)

public:
    struct Parts
    {
        SessionController &controller;
        Rates &rates;
        PaymentOptions &paymentOptions;
        DonorProfile &profile;
        ServerConnection &server;
        PendingCheckout &pendingCheckout;
        PayOptWindow &paymentDialog;
        InfoWindow &info;
        ProgramEnd &end;
        const SettingsStore &settings;
        const DataPaths &dataPaths;
    };
    CheckoutBinding(MainWindow &window, const Parts &parts);

    void finishSession();
    // The last finished checkout's "id,amount,date @ time", empty before the
    // first.
    const QString &sessionSummary() const { return m_sessionSummary; }

private:
    void paymentMethodChosen(PaymentMethod method);

    MainWindow &m_window;
    Parts m_parts;
    QString m_sessionSummary;
};
