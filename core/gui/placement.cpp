// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/placement.h"

#include <QGuiApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

void PlaceOverOwnerOnce(QWidget *dialog, const QWidget *owner)
{
    if (!dialog || dialog->property("alvoraPlaced").toBool())
        return;
    dialog->setProperty("alvoraPlaced", true);
    // A dialog laid out by a layout gets its natural size first; a window
    // sized by hand keeps the size it was given.
    if (dialog->layout())
        dialog->adjustSize();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(area.center());
    if (QScreen *screen = QGuiApplication::screenAt(area.center())) {
        const QRect avail = screen->availableGeometry();
        frame.moveLeft(qBound(avail.left(), frame.left(), qMax(avail.left(), avail.right() - frame.width())));
        frame.moveTop(qBound(avail.top(), frame.top(), qMax(avail.top(), avail.bottom() - frame.height())));
    }
    dialog->move(frame.topLeft());
}

namespace {

class OwnerTie final : public QObject
{
public:
    OwnerTie(QWidget *dialog, QWidget *owner)
        : QObject(dialog)
        , m_owner(owner)
    {
        setObjectName(QString::fromLatin1(Name));
    }

    // Found again by its name: the class has no meta-object of its own.
    static constexpr const char *Name = "alvoraOwnerTie";

    void setOwner(QWidget *owner) { m_owner = owner; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped, so the window
        // manager learns the owner with the window itself.
        if (event->type() == QEvent::Show)
            tie(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void tie(QWidget *dialog) const
    {
        QWidget *owner = m_owner ? m_owner->window() : nullptr;
        QWindow *handle = dialog->windowHandle();
        if (!owner || owner == dialog || !handle || !owner->windowHandle())
            return;
        if (handle->transientParent() != owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }

    QPointer<QWidget> m_owner;
};

}

void TieToOwner(QWidget *dialog, QWidget *owner, Qt::WindowModality modality)
{
    if (!dialog)
        return;
    if (QObject *tie = dialog->findChild<QObject *>(QString::fromLatin1(OwnerTie::Name), Qt::FindDirectChildrenOnly))
        static_cast<OwnerTie *>(tie)->setOwner(owner);
    else
        dialog->installEventFilter(new OwnerTie(dialog, owner));
    if (!dialog->isVisible())
        dialog->setWindowModality(modality);
}
