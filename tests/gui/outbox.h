// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// What the reference service made of the program's relay requests: one mail
// file per message in its outbox, one ledger line per checkout notice.
inline QStringList OutboxNotices(const QString &outbox)
{
    return QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

inline QStringList OutboxLedgerLines(const QString &outbox)
{
    QFile file(QDir(outbox).filePath(QStringLiteral("ledger.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A value of the program's key in the donor's settings.
inline QString UserSetting(const SettingsStore &settings, const char *name)
{
    return settings.read(SettingsRoot::CurrentUser, QString::fromLatin1(SettingsKey), QString::fromLatin1(name));
}
