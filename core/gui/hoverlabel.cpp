// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/hoverlabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Stands in for the label's plain accessible interface once accessibleFactory sees actsAsButton
// set, so a screen reader gets a button role, a name and a press action.
class AccessibleButtonLabel final : public QAccessibleWidget
{
public:
    explicit AccessibleButtonLabel(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // A name already supplied, such as one set with setAccessibleName, wins; otherwise the
        // caption serves without its access mark, so "&Help" is read as "Help".
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<QLabel *>(widget())->text().remove(QLatin1Char('&'));
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override
    {
        // Emits clicked directly: no mouse events are made, so released is not emitted for this
        // route.
        if (name == pressAction())
            emit static_cast<HoverLabel *>(widget())->clicked();
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // Qt asks with each class name up the inheritance chain; null for a plain label lets it go on
    // to the standard QLabel interface.
    if (className == QLatin1String("HoverLabel") && object && object->isWidgetType()) {
        auto *label = static_cast<HoverLabel *>(object);
        if (label->actsAsButton())
            return new AccessibleButtonLabel(label);
    }
    return nullptr;
}

} // namespace

HoverLabel::HoverLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // The static initialiser runs once, for the first label built.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Captions are shown as typed; a "<" never starts markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    // Without tracking, move events would come only while a mouse button is held.
    setMouseTracking(true);
}

void HoverLabel::setActsAsButton(bool button)
{
    if (m_button == button)
        return;
    m_button = button;
    // Tab reaches the button, but a mouse click leaves the focus where it was.
    setFocusPolicy(button ? Qt::TabFocus : Qt::NoFocus);
    // The interface made so far has the label's role; the next one asked
    // for comes from the factory above.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void HoverLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    event->accept();
}

void HoverLabel::enterEvent(QEnterEvent *event)
{
    emit mouseMoved();
    QLabel::enterEvent(event);
}

void HoverLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void HoverLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released(event->button());
    // Press and release must both be left and end inside the label, so dragging off cancels the
    // click; released is emitted first, for whichever button.
    if (event->button() == Qt::LeftButton && m_pressed && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressed = false;
}

void HoverLabel::keyPressEvent(QKeyEvent *event)
{
    if (m_button && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void HoverLabel::paintEvent(QPaintEvent *event)
{
    // QLabel draws the "&" of plain text literally when it has no buddy, so only such captions are
    // painted here.
    if (textFormat() != Qt::PlainText || !text().contains(QLatin1Char('&')) || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextShowMnemonic
        | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    style()->drawItemText(&p, contentsRect().adjusted(margin(), margin(), -margin(), -margin()), flags,
                          palette(), isEnabled(), text(), foregroundRole());
}
