// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A scripted stand-in for the dialogs and a small organization list, shared
// by the session tests.

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/appmessage.h"
#include "session/rates.h"
#include "session/donationsession.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

struct FakePrompts final : SessionPrompts
{
    struct Question { QString text; QString title; Icon icon; };
    struct Notice { quint8 code; quint8 titleKind; QString extra; };

    QList<bool> answers;                 // next Yes/No answers; No when empty
    QList<Question> questions;
    QList<Notice> notices;
    QStringList inputErrors;
    int ensureCalls = 0;
    PaymentMethod method = PaymentMethod::FundsTransfer;
    PaymentMethod chosenByDialog = PaymentMethod::FundsTransfer;
    QList<std::optional<quint8>> contactRequests;
    // What the contact dialog's Ok answers (nullopt: cancelled).
    std::optional<ContactOkAction> contactAnswer;
    int composerCalls = 0;
    // Runs while the contact dialog is up (the donor fills it in).
    std::function<void()> onContactAsked;
    QStringList contact {QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                         QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("U.S.A."),
                         QStringLiteral("ann@example.org")};
    QStringList appendedNames;

    bool askYesNo(const QString &text, const QString &title, Icon icon) override
    {
        questions.append({text, title, icon});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void showAppMessage(quint8 code, quint8 titleKind, QString &extra) override
    {
        notices.append({code, titleKind, extra});
        extra.clear();
    }
    void showInputError(const QString &text, const QString &) override { inputErrors.append(text); }
    PaymentMethod ensurePaymentMethod() override
    {
        ++ensureCalls;
        method = chosenByDialog;
        return method;
    }
    PaymentMethod paymentMethod() const override { return method; }
    void clearPaymentMethod() override { method = PaymentMethod::None; }
    std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) override
    {
        contactRequests.append(reason);
        if (onContactAsked)
            onContactAsked();
        return contactAnswer;
    }
    void showComposer() override { ++composerCalls; }
    QStringList contactDetails() const override { return contact; }
    void appendOtherName(const QString &name) override { appendedNames.append(name); }
};

// Rows: 0 [U.S.A.], 1 Org A (17), 2 Org B (18), 3 [Canada], 4 Org C (19).
inline void FillSmallCatalogue(OrganizationModel &model)
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(QByteArrayLiteral("[U.S.A.]\r\n00000017,Org A, Health\r\n00000018,Org B, Education\r\n"
                                     "[Canada]\r\n00000019,Org C, Relief\r\n"),
                   *store);
    model.reset(std::move(store));
}

// Money that no donor step puts into a session directly: a balance with
// cents and no gift, a balance beside a budget of 0. Only the tests of the
// rules that read the money (the balance display, the spread) start there;
// every other test reaches its money through the Budget and Donation boxes.
struct SessionTestAccess
{
    static void setMoney(DonationSession &session, Money budget, Money balance)
    {
        session.Budget = budget;
        session.Balance = balance;
    }
};

// A session with the small list and default rates.
struct SessionFixture
{
    OrganizationModel model;
    FakePrompts prompts;
    Rates rates;
    DonationSession session {model, prompts, rates};

    SessionFixture()
    {
        FillSmallCatalogue(model);
        session.reloadCatalogue = [](OrganizationModel &m) { FillSmallCatalogue(m); };
        session.comboItemsChanged({QStringLiteral("Ann Donor")});
    }

    const SessionState &state() const { return session.state(); }
    void enterBudget(const QString &text)
    {
        session.budgetTextChanged(text);
        session.EnterBudget();
    }
    // Clicks an organization row and chooses a donor name (Anonymous).
    void pickRow(int row, DonorName donorName = DonorName::Anonymous)
    {
        session.selectRow(row);
        session.listLeftReleased();
        session.donorNameClicked(donorName);
    }
    void pickRow(int row, int buttonIndex) { pickRow(row, DonorName(buttonIndex)); }
    void give(const QString &text)
    {
        session.donationTextChanged(text);
        session.EnterDonation();
    }
    void deductFees() { session.chooseDeductFees(); }
    QString cell(int row, int column) const { return model.cell(row, column); }
};
