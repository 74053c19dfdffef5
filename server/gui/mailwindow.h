// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/relay.h"

#include <QString>
#include <QDialog>

#include <functional>

class QLabel;
class WaitWindowSlot;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ServerConnection;
class SettingsStore;

// What the composer shows, as "&Print" hands it to the printer: each caption
// with its text.
struct ComposedMessage
{
    QString fromCaption;      // Label1(0), "From:"
    QString sender;           // Label1(3)
    QString toCaption;        // Label1(1), "To:"
    QString organization;     // Label1(4)
    QString subjectCaption;   // Label1(2), "Subject:"
    QString subject;          // Text1(0)
    QString body;             // Text1(1)
};

// The message composer frmMail: writes to an organization through the mail
// relay. The main window's enabled state belongs to the caller: opened()
// asks to disable it, closed() to enable it again.
class MailWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MailWindow)

public:
    static constexpr auto DesignCaption = QT_TR_NOOP(" ALV Messenger");

    MailWindow(ServerConnection &server, const SettingsStore &settings, QWidget *parent = nullptr);
    ~MailWindow() override;

    // The composer's opening: caption, sender's address, organization name
    // and the recipient (may be empty); subject and
    // message start empty and Print disabled. Shows the window above the main
    // window with the focus on the subject, and emits opened().
    void open(const QString &senderEmail, const QString &organizationName, const QString &recipient);
    // The same with the recipient put in beforehand (setRecipient), for the
    // opening that waits for the contact details.
    void open(const QString &senderEmail, const QString &organizationName);

    // Whom Send delivers to.
    const MailComposer &composer() const { return m_composer; }
    QString recipient() const { return m_composer.recipient(); }
    void setRecipient(const QString &recipient) { m_composer.setRecipient(recipient); }
    ComposedMessage message() const;

    // Command1(0), (1) and (2).
    void sendClick();
    void closeClick();
    void printClick();

    // Prints what the composer shows; unset: Print does nothing.
    std::function<void(const ComposedMessage &)> onPrint;

    QLabel *Label1[6] = {};
    QLineEdit *Text1_0 = nullptr;        // subject
    QPlainTextEdit *Text1_1 = nullptr;   // message
    QPushButton *Command1[3] = {};       // 0 Send, 1 Close, 2 Print

signals:
    void opened();
    void closed();

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void finish();

    ServerConnection &m_server;
    const SettingsStore &m_settings;
    MailComposer m_composer;
};

// "Contact this Organization" up to the lookup: the wait window while the
// contact list is fetched, then message 10 (title kind 3) when the list
// cannot be had. The caller goes on with DecideContactAction.
OrgContact FetchOrgContactWithWait(ServerConnection &server, WaitWindowSlot &wait, const QString &organizationId);
