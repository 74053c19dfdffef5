// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/mailwindow.h"

#include "core/config.h"
#include "core/gui/fieldtextvalidator.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"
#include "core/settingstable.h"
#include "server/relay.h"
#include "server/serverconnection.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The hourglass on a window for as long as a send runs, whichever way it ends.
class BusyPointer final
{
public:
    explicit BusyPointer(QWidget *window)
        : m_window(window)
    {
        m_window->setCursor(Qt::WaitCursor);
    }
    ~BusyPointer() { m_window->unsetCursor(); }
    Q_DISABLE_COPY_MOVE(BusyPointer)

private:
    QWidget *m_window;
};

// The captions of the six labels; the first three also head the printed
// copy, which stays in English as every print does.
constexpr const char *Captions[6] = {QT_TRANSLATE_NOOP("MailWindow", "From:"), QT_TRANSLATE_NOOP("MailWindow", "To:"),
                                     QT_TRANSLATE_NOOP("MailWindow", "Subject:"), "%1", "%2",
                                     QT_TRANSLATE_NOOP("MailWindow", "Message")};

} // namespace

MailWindow::MailWindow(ServerConnection &server, const SettingsStore &settings, QWidget *parent)
    : QDialog(parent)
    , m_server(server)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmMail"));
    setWindowTitle(tr(DesignCaption));

    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(i == 3 || i == 4 ? QString::fromLatin1(Captions[i]) : tr(Captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    Label1[3]->setAccessibleDescription(tr("Sender's e-mail address"));
    Label1[4]->setAccessibleDescription(tr("Organization"));
    Label1[3]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Typed and catalogue texts are shown as they are, never as markup.
    Label1[3]->setTextFormat(Qt::PlainText);
    Label1[4]->setTextFormat(Qt::PlainText);

    Text1_0 = new QLineEdit(this);
    Text1_0->setObjectName(QStringLiteral("Text1_0"));
    Text1_0->setToolTip(tr("What the message is about"));
    Text1_0->setAccessibleName(tr("Subject"));
    Label1[2]->setBuddy(Text1_0);

    Text1_1 = new QPlainTextEdit(this);
    Text1_1->setObjectName(QStringLiteral("Text1_1"));
    Text1_1->setToolTip(tr("The message"));
    Text1_1->setAccessibleName(tr("Message"));
    // Tab leaves the message for the buttons, so the window works from the keyboard.
    Text1_1->setTabChangesFocus(true);
    Label1[5]->setBuddy(Text1_1);
    // Both go into the relayed mail: the subject becomes a header line, where
    // a line end would start headers of its own; the message keeps its lines.
    GuardField(Text1_0, FieldKind::SingleLine, ShowInputError);
    GuardField(Text1_1, FieldKind::MessageBody, ShowInputError);

    struct ButtonText
    {
        const char *caption;
        const char *toolTip;
    };
    static constexpr ButtonText buttons[3] = {{QT_TR_NOOP("&Send"), QT_TR_NOOP("Deliver the message")},
                                             {QT_TR_NOOP("&Close"), QT_TR_NOOP("Close this screen")},
                                             {QT_TR_NOOP("&Print"), QT_TR_NOOP("Print a copy of this message")}};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(tr(buttons[i].caption), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setToolTip(tr(buttons[i].toolTip));
        Command1[i]->setAutoDefault(true);   // Enter presses the focused button, as Space does
    }
    Command1[0]->setDefault(true);
    Command1[2]->setEnabled(false);
    connect(Command1[0], &QPushButton::clicked, this, [this] { sendClick(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { closeClick(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { printClick(); });

    auto *head = new QGridLayout;
    head->addWidget(Label1[0], 0, 0);
    head->addWidget(Label1[3], 0, 1);
    head->addWidget(Label1[1], 1, 0);
    head->addWidget(Label1[4], 1, 1);
    head->addWidget(Label1[2], 2, 0);
    head->addWidget(Text1_0, 2, 1);
    head->setColumnStretch(1, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton *button : Command1)
        buttonRow->addWidget(button);

    auto *column = new QVBoxLayout(this);
    column->addLayout(head);
    column->addWidget(Label1[5]);
    column->addWidget(Text1_1, 1);
    column->addLayout(buttonRow);

    setTabOrder(Text1_0, Text1_1);
    setTabOrder(Text1_1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], Command1[2]);
    resize(480, 360);
}

MailWindow::~MailWindow() = default;

void MailWindow::open(const QString &senderEmail, const QString &organizationName, const QString &recipient)
{
    setRecipient(recipient);
    open(senderEmail, organizationName);
}

void MailWindow::open(const QString &senderEmail, const QString &organizationName)
{
    setWindowTitle(ProductName() + tr(" Mail "));
    Label1[3]->setText(senderEmail);
    Label1[4]->setText(organizationName);
    Text1_0->clear();
    Text1_1->clear();
    Command1[2]->setEnabled(false);
    emit opened();
    show();
    raise();
    activateWindow();
    Text1_0->setFocus(Qt::OtherFocusReason);
}

ComposedMessage MailWindow::message() const
{
    return {QString::fromLatin1(Captions[0]), Label1[3]->text(), QString::fromLatin1(Captions[1]), Label1[4]->text(),
            QString::fromLatin1(Captions[2]), Text1_0->text(),   Text1_1->toPlainText()};
}


void MailWindow::sendClick()
{
    const BusyPointer busy(this);
    if (!m_composer.canSend())
        return;
    const QString to = m_composer.recipient();
    const RelayAddress relay = FetchRelayAddress(m_server);
    if (!relay.available) {
        ShowServiceUnavailable();
        return;
    }
    const QString body = ComposerRelayBody(Text1_1->toPlainText(), m_server.serviceUrl());
    // A line the server would refuse is not sent: the donor gets the
    // message back to shorten, not a failure that a retry repeats.
    if (RelayRequestTooLong(m_server, Settings::maxRequestLineBytes(m_settings), relay.relayPath, Label1[3]->text(), to,
                            Text1_0->text(), body)) {
        ShowMessageBox({ProductName(), MessageTooLongText(), QMessageBox::Warning, QMessageBox::Ok});
        Text1_1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const RelayReply reply = SendRelayMessage(m_server, relay.relayPath, Label1[3]->text(), to, Text1_0->text(), body);
    if (reply.acknowledged) {
        ShowAppMessage(AppMessageCode::NoticeSent, AppMessageTitleKind::Plain);
        Command1[2]->setEnabled(true);
        return;
    }
    // The composer stays open with the message as typed, so that Send can
    // be pressed again as the notice says.
    ShowAppMessage(AppMessageCode::MailServerFailed, AppMessageTitleKind::Plain);
}

void MailWindow::closeClick()
{
    Command1[2]->setEnabled(false);
    finish();
}

void MailWindow::printClick()
{
    if (onPrint)
        onPrint(message());
}

void MailWindow::finish()
{
    // The recipient lives only while the composer is open.
    m_composer.close();
    hide();
    emit closed();
}

void MailWindow::closeEvent(QCloseEvent *event)
{
    // The close box is Close: the main window must not stay disabled.
    event->ignore();
    if (isVisible())
        closeClick();
}

void MailWindow::reject()
{
    close();
}

OrgContact FetchOrgContactWithWait(ServerConnection &server, WaitWindowSlot &wait, const QString &organizationId)
{
    wait.show(MailWindow::tr("Contacting Remote Server"),
              MailWindow::tr("Retrieving Information. Please wait..."));
    const OrgContact found = LookupOrgContact(server, organizationId);
    wait.close();
    if (found.status == OrgContact::Status::ListUnavailable)
        ShowAppMessage(AppMessageCode::MailServerFailed, AppMessageTitleKind::FailedToConnect);
    return found;
}
