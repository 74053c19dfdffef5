// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browsercatcher.h"

#include <QDesktopServices>

// Makes this object the desktop handler of each scheme from construction to destruction;
// QDesktopServices finds open() by its name, so that slot must stay invokable as "open".
BrowserCatcher::BrowserCatcher(QStringList schemes)
    : m_schemes(std::move(schemes))
{
    for (const QString &scheme : std::as_const(m_schemes))
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

BrowserCatcher::~BrowserCatcher()
{
    for (const QString &scheme : std::as_const(m_schemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

void BrowserCatcher::open(const QUrl &url)
{
    opened.append(url);
}
