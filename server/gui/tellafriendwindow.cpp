// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/tellafriendwindow.h"

#include "core/config.h"
#include "core/gui/fieldtextvalidator.h"
#include "core/settingstable.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "server/relay.h"
#include "server/serverconnection.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Personal details in the settings store are kept scrambled, like the
// contact record.
void storeScrambled(const SettingsStore &settings, bool (*store)(const SettingsStore &, const QString &), QString text)
{
    // Scrambles the by-value copy in place, so the caller's text stays readable. If scrambling
    // fails nothing is stored, rather than the plain text.
    if (Scramble(text, ExecutableNameKey, ScrambleEncode))
        store(settings, text);
}

} // namespace

void TellAFriendWindow::showNotice(quint8 code, quint8 titleKind)
{
    ShowAppMessage(code, titleKind);
}

TellAFriendWindow::TellAFriendWindow(ServerConnection &server, const SettingsStore &settings, QWidget *parent)
    : QDialog(parent)
    , m_server(server)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmTellAFriend"));
    setWindowTitle(tr(DesignCaption));

    // In the order of the Box values, which index the captions, labels and boxes alike.
    static constexpr const char *captions[BoxCount] = {QT_TR_NOOP("Your Friend's Name"), QT_TR_NOOP("Friend's E-mail"),
                                                       QT_TR_NOOP("Your Name"), QT_TR_NOOP("Your E-mail")};
    auto *grid = new QGridLayout;
    for (int i = 0; i < BoxCount; ++i) {
        Label1[i] = new QLabel(tr(captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setAccessibleName(tr(captions[i]));
        Label1[i]->setBuddy(Text1[i]);
        // The sender's name and address may become the contact details
        // (and with them the notice's contact code); the friend's go into
        // the mail's header lines.
        const bool contactDetail = i == YourNameBox || i == YourEmailBox;
        GuardField(Text1[i], contactDetail ? FieldKind::ContactField : FieldKind::SingleLine, ShowInputError);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    grid->setColumnStretch(1, 1);

    Command1[0] = new QPushButton(tr("&Send"), this);
    Command1[1] = new QPushButton(tr("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(true);   // Enter presses the focused button, as Space does
    }
    // Enter in one of the boxes sends.
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] { sendClick(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { cancelClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);

    // Links the four boxes with three calls, 0 to 1, 1 to 2 and 2 to 3; the last box then leads to
    // Send.
    for (int i = 0; i + 1 < BoxCount; ++i)
        setTabOrder(Text1[i], Text1[i + 1]);
    setTabOrder(Text1[YourEmailBox], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setMinimumWidth(400);
}

TellAFriendWindow::~TellAFriendWindow() = default;

// Keeps the details as the caller knows them, apart from the boxes. An empty one marks a detail
// that is missing, and sendClick() uses this to tell a newly typed detail from a known one.
void TellAFriendWindow::open(const QString &fullName, const QString &email)
{
    m_contactName = fullName;
    m_contactEmail = email;
    Text1[FriendNameBox]->clear();
    Text1[FriendEmailBox]->clear();
    Text1[YourNameBox]->setText(fullName);
    Text1[YourEmailBox]->setText(email);
    // Emitted before show(), so a directly connected caller has disabled the main window by the
    // time this one appears.
    emit opened();
    show();
    raise();
    activateWindow();
    Text1[FriendNameBox]->setFocus(Qt::OtherFocusReason);
}

// Stops at the first box that fails and moves the focus there; no message is shown. The friend's
// name may stay empty. All empty boxes are dealt with before the form of an address: with a
// malformed friend's address and no sender's name, the focus goes to the sender's name.
bool TellAFriendWindow::checkBoxes()
{
    for (const Box box : {FriendEmailBox, YourNameBox, YourEmailBox}) {
        if (Text1[box]->text().isEmpty()) {
            Text1[box]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (const Box box : {FriendEmailBox, YourEmailBox}) {
        if (!LooksLikeEmailAddress(Text1[box]->text())) {
            Text1[box]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TellAFriendWindow::sendClick()
{
    if (!checkBoxes())
        return;

    const QString friendName = Text1[FriendNameBox]->text();
    const QString yourName = Text1[YourNameBox]->text();
    const QString yourEmail = Text1[YourEmailBox]->text();
    QString learnedName;
    QString learnedEmail;
    // Only a missing detail is learned. A known name that was edited in the box goes into the mail
    // but is not stored. Updating the member as well means that a second Send after a failure does
    // not store or report the detail again. All this happens before the relay is contacted, so the
    // detail is kept even if the mail is not sent.
    if (m_contactName.isEmpty()) {
        learnedName = m_contactName = yourName;
        storeScrambled(m_settings, Settings::setSenderNameScrambled, yourName);
    }
    if (m_contactEmail.isEmpty()) {
        learnedEmail = m_contactEmail = yourEmail;
        storeScrambled(m_settings, Settings::setSenderMailScrambled, yourEmail);
    }
    // One signal covers both details; the one that was already known is passed as an empty text.
    if (!learnedName.isEmpty() || !learnedEmail.isEmpty())
        emit contactDetailsLearned(learnedName, learnedEmail);

    // Asked for on every Send. Without a relay the window stays open with its boxes filled, so the
    // sender can try again.
    const RelayAddress relay = FetchRelayAddress(m_server);
    if (!relay.available) {
        showNotice(AppMessageCode::ServiceUnavailable, AppMessageTitleKind::FailedToConnect);
        return;
    }
    // Built once and used for both the length check and the sending, so the request that was
    // measured is the one that goes out.
    const QString subject = TellAFriendSubject(friendName);
    const QString body = TellAFriendBody(friendName, yourName, yourEmail, m_server.serviceUrl());
    // A line the server would refuse is not sent; the boxes stay as typed.
    if (RelayRequestTooLong(m_server, Settings::maxRequestLineBytes(m_settings), relay.relayPath, yourEmail,
                            Text1[FriendEmailBox]->text(), subject, body)) {
        ShowMessageBox({ProductName(), MessageTooLongText(), QMessageBox::Warning, QMessageBox::Ok});
        return;
    }
    const RelayReply reply = SendRelayMessage(m_server, relay.relayPath, yourEmail, Text1[FriendEmailBox]->text(),
                                              subject, body);
    // Only an acknowledged mail closes the window. Any other reply ends in the failure notice
    // below, with the boxes kept for another try.
    if (reply.acknowledged) {
        showNotice(AppMessageCode::NoticeSent, AppMessageTitleKind::Plain);
        finish();
        return;
    }
    showNotice(AppMessageCode::MailServerFailed, AppMessageTitleKind::Plain);
}

void TellAFriendWindow::cancelClick()
{
    finish();
}

// Hides the window instead of closing it, so the same object serves the next open(). closed() is
// what lets the caller enable the main window again, so every way out has to come through here.
void TellAFriendWindow::finish()
{
    hide();
    emit closed();
}

void TellAFriendWindow::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel: the main window must not stay disabled.
    event->ignore();
    // The event was ignored, so Qt does not close the window itself; cancelClick() hides it. A
    // close request that arrives while it is already hidden does nothing, which avoids a second
    // closed().
    if (isVisible())
        cancelClick();
}

// Takes the way through closeEvent(), so that Escape also reaches finish() and closed() is
// emitted.
void TellAFriendWindow::reject()
{
    close();
}
