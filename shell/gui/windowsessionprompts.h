// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "session/donationsession.h"

#include <functional>

class MainWindow;
class PayOptWindow;
class ContactDialogBinding;
class DonorProfile;
class DataPaths;

// The real dialogs behind the session's questions: message boxes, the
// payment options dialog and the contact information dialog; the contact
// details are the donor profile's. The contact dialog is made only when
// needed (making it reads the country names). Without the dialogs, only the
// message boxes answer: no payment method is chosen and, without a profile,
// the contact details are empty.
class WindowSessionPrompts final : public SessionPrompts
{
public:
    // Other names are remembered in the donor's folder of otherNames; none:
    // they are not remembered.
    explicit WindowSessionPrompts(MainWindow &window, PayOptWindow *payment = nullptr,
                                  ContactDialogBinding *contact = nullptr, const DonorProfile *profile = nullptr,
                                  const DataPaths *otherNames = nullptr);

    bool askYesNo(const QString &text, const QString &title, Icon icon) override;
    void showAppMessage(quint8 code, quint8 titleKind, QString &extra) override;
    void showInputError(const QString &text, const QString &title) override;
    PaymentMethod ensurePaymentMethod() override;
    PaymentMethod paymentMethod() const override;
    void clearPaymentMethod() override;
    std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) override;
    QStringList contactDetails() const override;
    void appendOtherName(const QString &name) override;

private:
    MainWindow &m_window;
    PayOptWindow *m_payment;
    ContactDialogBinding *m_contact;
    const DonorProfile *m_profile;
    const DataPaths *m_otherNames;
};
