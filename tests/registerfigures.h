// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Year-to-date figures for a register of organizations, for the tests and
// the benchmarks alike, and the process's peak memory they are checked by.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/resource.h>

// Written a piece at a time, so that the caller never holds them: ids from
// 10000000 up, about forty bytes a record, until the file reaches `limit`
// bytes (the last record may pass it). Returns the last record's id; empty
// when the file could not be written.
inline QString WriteRegisterFigures(const QString &path, qint64 limit)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    qint64 id = 10000000;
    QByteArray piece;
    while (file.size() + piece.size() < limit) {
        ++id;
        piece += QByteArray::number(id) + ',' + QByteArray::number(id % 97) + ',' + QByteArray::number(id % 1489)
            + ',' + QByteArray::number(id % 20011) + ".25," + QByteArray::number(id % 990001) + '\n';
        if (piece.size() > 1024 * 1024) {
            if (file.write(piece) != piece.size())
                return {};
            piece.clear();
        }
    }
    if (file.write(piece) != piece.size())
        return {};
    return QString::number(id);
}

// The largest resident size the process has had so far.
inline qint64 PeakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;   // kilobytes on Linux
}
