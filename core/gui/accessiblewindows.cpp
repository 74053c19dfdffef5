// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/accessiblewindows.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QMetaObject *meta = object->metaObject();
    // Only the most derived class is asked here, and only for our own windows
    // whose base is QWidget itself: Qt's classes (menus, dialogs, main
    // windows) bring their own interfaces.
    if (!widget->isWindow() || className != QLatin1String(meta->className())
        || className.startsWith(QLatin1Char('Q')) || meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    const bool dialog = widget->windowType() == Qt::Dialog;
    return new QAccessibleWidget(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
