/*
 * Shows the small notice a user sees during a slow step and takes it down again. WaitWindowSlot
 * holds one window at a time: show() closes the old one, builds a new one and paints it at once.
 * After that either close() ends it or startTimer() lets it close itself. A closed window deletes
 * itself, so callers should fetch it through current(), which gives nullptr once it is gone,
 * instead of keeping the returned pointer.
 */
#include "server/gui/frmwait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

WaitWindow::WaitWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(QString::fromLatin1(DesignCaption));

    m_label2 = new QLabel(QString::fromLatin1(DesignText), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    // Callers pass texts that come from the server; never read them as markup.
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_label2);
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

WaitWindowSlot::~WaitWindowSlot()
{
    // Deleted directly, because the deletion that follows close() waits for the event loop, which
    // may not run again.
    delete m_window.data();
}

WaitWindow *WaitWindowSlot::show(const QString &caption, const QString &text)
{
    close();
    auto *window = new WaitWindow(QApplication::activeWindow());
    window->setWindowTitle(caption);
    window->label2()->setText(text);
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
    // Emptied before closing, so that code run by the close finds no current window.
    m_window.clear();
    if (window) {
        window->timer1()->stop();
        window->close();
    }
}

void WaitWindowSlot::startTimer(int ms)
{
    WaitWindow *window = current();
    if (!window)
        return;
    // Zero or less falls back to the design interval: 0 gives 1000 ms, 250 stays 250.
    window->timer1()->setInterval(ms > 0 ? ms : WaitWindow::DesignTimerInterval);
    window->timer1()->start();
}
