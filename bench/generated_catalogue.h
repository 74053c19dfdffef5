// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// A catalogue of `entries` organizations, one country per 25 of them, with
// names and types of ordinary length.
inline QByteArray makeCatalogue(int entries)
{
    static const char *const types[] = {"Humanitarian aid", "Children", "Health", "Education", "Environment",
                                        "Animal welfare"};
    QByteArray text;
    text.reserve(qsizetype(entries) * 48);
    text += ";VARNO1.0023\r\n; generated for the benchmark\r\n";
    for (int i = 0; i < entries; ++i) {
        if (i % 25 == 0)
            text += "[Country " + QByteArray::number(i / 25) + "]\r\n";
        text += QByteArray::number(10000000 + i) + ",Organization number " + QByteArray::number(i) + ", "
            + types[i % 6] + "\r\n";
    }
    return text;
}
