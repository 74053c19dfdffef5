#pragma once

#include "session/session.h"

class MainWindow;

// The real dialogs behind the session's questions: message boxes, the
// payment options dialog and the contact information dialog.
class WindowSessionPrompts final : public SessionPrompts
{
public:
    explicit WindowSessionPrompts(MainWindow &window);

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
};
