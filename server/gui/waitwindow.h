// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/fetch.h"

#include <QPointer>
#include <QString>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The wait window frmWait, shown while the program talks to the server or
// prints. It lives only while shown: closing destroys it, and the next use
// starts again from the design-time caption, text and disabled timer.
class WaitWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    static constexpr auto DesignCaption = QT_TR_NOOP(" Contacting Remote Server");
    static constexpr auto DesignText = QT_TR_NOOP("Retrieving Information. Please wait...");
    static constexpr int DesignTimerInterval = 1000;

    explicit WaitWindow(QWidget *parent = nullptr);
    ~WaitWindow() override;

    QLabel *label2() const { return m_label2; }
    QTimer *timer1() const { return m_timer1; }
    // "Cancel" (Command1), shown only for a wait the donor may end.
    QPushButton *command1() const { return m_command1; }

    // Shows Cancel; it, Escape and closing the window call onCancel once.
    void offerCancel(std::function<void()> onCancel);

    // Escape: Cancel, when one is offered; otherwise the window waits on.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cancel();

    QLabel *m_label2 = nullptr;
    QTimer *m_timer1 = nullptr;
    QPushButton *m_command1 = nullptr;
    std::function<void()> m_onCancel;
};

// The program's one place for the wait window: at most one is shown at a
// time. The application object holds it; server features take it by
// reference.
class WaitWindowSlot final
{
public:
    WaitWindowSlot() = default;
    ~WaitWindowSlot();
    Q_DISABLE_COPY_MOVE(WaitWindowSlot)

    // Creates the window afresh (closing one that is still shown), sets the
    // caption and Label2's text, and shows it without making it modal, above
    // the other windows. Returns the window, which lives until it is closed.
    WaitWindow *show(const QString &caption, const QString &text);
    // The window currently shown, nullptr when there is none.
    WaitWindow *current() const;
    // Closes (and so destroys) the window; nothing happens when none is shown.
    void close();
    // Sets Timer1's interval and enables it: when it fires it disables itself
    // and closes the window.
    void startTimer(int ms);

private:
    QPointer<WaitWindow> m_window;
};

// While it lives, fetches on the service keep the windows answering the
// donor: a fetch that takes a moment shows the wait window with what it waits
// for and a Cancel, which ends the request as a failed fetch.
class CancellableWait final : public Net::FetchWaitWatcher
{
public:
    CancellableWait(WaitWindowSlot &slot, Net::FetchService &fetch, QString serviceUrl);
    ~CancellableWait() override;
    Q_DISABLE_COPY_MOVE(CancellableWait)

    void waitBegins(const QString &url) override;
    void waitEnds() override;
    // Whether the donor gave up one of the waits.
    bool cancelled() const { return m_cancelled; }

private:
    WaitWindowSlot &m_slot;
    Net::FetchService &m_fetch;
    QString m_serviceUrl;
    Net::FetchWaitWatcher *m_previous = nullptr;
    QPointer<WaitWindow> m_window;
    bool m_cancelled = false;
};
