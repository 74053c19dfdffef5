// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/waitwindow.h"

#include "server/fetchwait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

WaitWindow::WaitWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(tr(DesignCaption));

    m_label2 = new QLabel(tr(DesignText), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    // Callers pass texts that come from the server; never read them as markup.
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setWordWrap(true);

    m_command1 = new QPushButton(tr("Cancel"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    m_command1->hide();
    connect(m_command1, &QPushButton::clicked, this, [this] { cancel(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_label2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(320, 80);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(DesignTimerInterval);
    m_timer1->setSingleShot(false);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_timer1->stop();
        close();
    });
}

WaitWindow::~WaitWindow() = default;

void WaitWindow::offerCancel(std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
    m_command1->setVisible(bool(m_onCancel));
    if (m_onCancel)
        m_command1->setFocus();
    adjustSize();
}

void WaitWindow::cancel()
{
    // Once: the request it ends closes the window in turn.
    if (const std::function<void()> onCancel = std::exchange(m_onCancel, {}))
        onCancel();
}

void WaitWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_onCancel) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WaitWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the donor while a request waits: the same as Cancel.
    cancel();
    QWidget::closeEvent(event);
}

void WaitWindow::reject()
{
    cancel();
}

WaitWindowSlot::~WaitWindowSlot()
{
    delete m_window.data();
}

WaitWindow *WaitWindowSlot::show(const QString &caption, const QString &text)
{
    close();
    auto *window = new WaitWindow(QApplication::activeWindow());
    window->setWindowTitle(caption);
    window->label2()->setText(text);
    // Room for the whole text, a second line included.
    window->adjustSize();
    m_window = window;
    window->show();
    window->raise();
    // Paint it now: the caller usually goes straight into a synchronous fetch.
    window->repaint();
    return window;
}

WaitWindow *WaitWindowSlot::current() const
{
    // A window that closed itself is already on its way out.
    WaitWindow *window = m_window.data();
    return window && window->isVisible() ? window : nullptr;
}

void WaitWindowSlot::close()
{
    QPointer<WaitWindow> window = m_window;
    m_window.clear();
    if (window) {
        window->timer1()->stop();
        // Closed by the program: the wait is over, nothing to cancel.
        window->offerCancel({});
        window->close();
    }
}

void WaitWindowSlot::startTimer(int ms)
{
    WaitWindow *window = current();
    if (!window)
        return;
    window->timer1()->setInterval(ms > 0 ? ms : WaitWindow::DesignTimerInterval);
    window->timer1()->start();
}

CancellableWait::CancellableWait(WaitWindowSlot &slot, Net::FetchService &fetch, QString serviceUrl)
    : m_slot(slot)
    , m_fetch(fetch)
    , m_serviceUrl(std::move(serviceUrl))
    , m_previous(fetch.waitWatcher())
{
    m_fetch.setWaitWatcher(this);
}

CancellableWait::~CancellableWait()
{
    waitEnds();
    m_fetch.setWaitWatcher(m_previous);
}

void CancellableWait::waitBegins(const QString &url)
{
    WaitWindow *window = m_slot.show(WaitWindow::tr(WaitWindow::DesignCaption), FetchWaitText(m_serviceUrl, url));
    m_window = window;
    window->offerCancel([this] {
        m_cancelled = true;
        m_fetch.cancel();
    });
    // The keys come here, so that Escape ends the wait.
    window->activateWindow();
}

void CancellableWait::waitEnds()
{
    // Only the window this wait showed: another may have taken the slot.
    if (m_window && m_slot.current() == m_window)
        m_slot.close();
    m_window.clear();
}
