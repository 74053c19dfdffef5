// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Texts that add an exact number of bytes to a relay request line: each "€"
// travels as nine bytes (three percent-encoded UTF-8 bytes), each "x" as
// one. Nine bytes a character lets a box within its length cap make a
// line as long as a server's limit.
inline QString RelayFill(qint64 encodedBytes)
{
    return QString(int(encodedBytes / 9), QChar(0x20AC)) + QString(int(encodedBytes % 9), QLatin1Char('x'));
}

// The characters RelayFill takes for so many bytes.
inline int RelayFillLength(qint64 encodedBytes)
{
    return int(encodedBytes / 9 + encodedBytes % 9);
}
