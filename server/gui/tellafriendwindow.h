// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class ServerConnection;
class SettingsStore;

// The tell-a-friend window frmTellAFriend: recommends the program to a
// friend through the mail relay. The main window's enabled state belongs to
// the caller: opened() asks to disable it, closed() to enable it again.
class TellAFriendWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TellAFriendWindow)

public:
    static constexpr auto DesignCaption = QT_TR_NOOP(" Tell a friend about Alvora");

    enum Box { FriendNameBox = 0, FriendEmailBox, YourNameBox, YourEmailBox, BoxCount };

    TellAFriendWindow(ServerConnection &server, const SettingsStore &settings, QWidget *parent = nullptr);
    ~TellAFriendWindow() override;

    // Opening with the contact details' full name and e-mail address in
    // "Your Name" and "Your E-mail"; the friend's boxes start empty. Shows
    // the window above the main window and emits opened().
    void open(const QString &fullName, const QString &email);

    // Command1(0) and Command1(1).
    void sendClick();
    void cancelClick();

    QLabel *Label1[BoxCount] = {};
    QLineEdit *Text1[BoxCount] = {};
    QPushButton *Command1[2] = {};   // 0 Send, 1 Cancel

signals:
    void opened();
    void closed();
    // The contact details lacked a full name or an e-mail address and the
    // sender typed one: the contact dialog takes it (an empty text: that
    // detail was there already). Also stored as UsrName / UsrMail.
    void contactDetailsLearned(const QString &fullName, const QString &email);

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool checkBoxes();
    void showNotice(quint8 code, quint8 titleKind);
    void finish();

    ServerConnection &m_server;
    const SettingsStore &m_settings;
    QString m_contactName;
    QString m_contactEmail;
};
