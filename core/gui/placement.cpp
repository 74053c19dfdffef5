#include "core/gui/placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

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
