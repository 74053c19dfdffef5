/*
 * Answers the session's questions by forwarding each one to a dialog or record helper, and keeps
 * no state beyond the window reference. Yes/no questions and input errors are packed into a
 * ShownMessage for ShowMessageBox; payment, contact and name requests go to free functions. The
 * session receives plain values back, so it needs no widgets.
 */
#include "shell/gui/sessionprompts.h"

#include "catalogue/donornames.h"
#include "profile/gui/frmpersinfo.h"
#include "records/gui/frmpayopt.h"
#include "records/paymentoptions.h"
#include "server/gui/messagebox.h"

WindowSessionPrompts::WindowSessionPrompts(MainWindow &window)
    : m_window(window)
{
}

bool WindowSessionPrompts::askYesNo(const QString &text, const QString &title, Icon icon)
{
    ShownMessage message;
    message.title = title;
    message.text = text;
    // Any icon other than Question is shown as Information.
    message.icon = icon == Icon::Question ? QMessageBox::Question : QMessageBox::Information;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    // Only Yes counts as consent; every other result returns false.
    return ShowMessageBox(message) == QMessageBox::Yes;
}

void WindowSessionPrompts::showAppMessage(quint8 code, quint8 titleKind, QString &extra)
{
    // `extra` is passed on by reference, so the call can change the caller's string.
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
    return WaitForPaymentMethod(m_window);
}

PaymentMethod WindowSessionPrompts::paymentMethod() const
{
    return SelectedPaymentMethod();
}

void WindowSessionPrompts::clearPaymentMethod()
{
    ClearPaymentMethod();
}

std::optional<ContactOkAction> WindowSessionPrompts::askContactInfo(std::optional<quint8> reason)
{
    // The dialog does not wait; its Ok sets the main window's boxes itself.
    ShowContactInfo(m_window, reason);
    // Empty means no Ok action to carry out here, whatever the user later chooses.
    return std::nullopt;
}

QStringList WindowSessionPrompts::contactDetails() const
{
    // Returned by value, so the caller holds its own list.
    return PersInfo().fields();
}

void WindowSessionPrompts::appendOtherName(const QString &name)
{
    AppendOtherName(name);
}

