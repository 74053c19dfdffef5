// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/windowsessionprompts.h"

#include "shell/gui/contactdialogbinding.h"
#include "shell/gui/mainwindow.h"

#include "catalogue/donornames.h"
#include "profile/donorprofile.h"
#include "records/gui/payoptwindow.h"
#include "records/paymentoptions.h"
#include "core/gui/messagebox.h"

// Answers the session's questions by passing them to message boxes, the two dialogs, the donor
// profile and the file of other names. It keeps plain pointers and a reference and deletes none of
// them, so they must outlive this object. Each pointer may be null, and the methods that use it
// then give an empty answer or do nothing.
WindowSessionPrompts::WindowSessionPrompts(MainWindow &window, PayOptWindow *payment,
                                           ContactDialogBinding *contact, const DonorProfile *profile,
                                           const DataPaths *otherNames)
    : m_window(window)
    , m_payment(payment)
    , m_contact(contact)
    , m_profile(profile)
    , m_otherNames(otherNames)
{
}

bool WindowSessionPrompts::askYesNo(const QString &text, const QString &title, Icon icon)
{
    ShownMessage message;
    message.title = title;
    message.text = text;
    // An icon other than Question is shown as Information.
    message.icon = icon == Icon::Question ? QMessageBox::Question : QMessageBox::Information;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    // Any result but Yes counts as no.
    return ShowMessageBox(message) == QMessageBox::Yes;
}

void WindowSessionPrompts::showAppMessage(quint8 code, quint8 titleKind, QString &extra)
{
    ShowAppMessage(code, titleKind, extra);
}

void WindowSessionPrompts::showInputError(const QString &text, const QString &title)
{
    ShownMessage message;
    message.title = title;
    message.text = text;
    message.icon = QMessageBox::Warning;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
}

PaymentMethod WindowSessionPrompts::ensurePaymentMethod()
{
    if (!m_payment)
        return PaymentMethod::None;
    // The owner is set before each wait, so the dialog belongs to this window when it opens.
    m_payment->setOwner(&m_window);
    return m_payment->waitForMethod();
}

PaymentMethod WindowSessionPrompts::paymentMethod() const
{
    // Reads the present choice without opening the dialog, unlike ensurePaymentMethod().
    return m_payment ? m_payment->options().method() : PaymentMethod::None;
}

void WindowSessionPrompts::clearPaymentMethod()
{
    if (m_payment)
        m_payment->options().select(PaymentMethod::None);
}

std::optional<ContactOkAction> WindowSessionPrompts::askContactInfo(std::optional<quint8> reason)
{
    // An empty result here means there was no dialog to ask, so the caller must handle it as well
    // as the actions.
    if (!m_contact)
        return std::nullopt;
    m_contact->setOwner(&m_window);
    return m_contact->ask(reason);
}

QStringList WindowSessionPrompts::contactDetails() const
{
    return m_profile ? m_profile->contactFields() : QStringList();
}

void WindowSessionPrompts::appendOtherName(const QString &name)
{
    if (m_otherNames)
        AppendOtherName(*m_otherNames, name);
}
