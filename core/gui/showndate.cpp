// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/showndate.h"

// Turns dates into display text: ShownDateText parses a stored text and passes a valid date to
// ShownDate, which picks the form.
QString ShownDate(const QDate &date, const QString &ownFormat, const QLocale &locale)
{
    // An invalid date comes out as an empty string here.
    if (locale.language() == QLocale::C || !date.isValid())
        return date.toString(ownFormat);
    return locale.toString(date, QLocale::ShortFormat);
}

QString ShownDateText(const QString &text, const QString &ownFormat, const QLocale &locale)
{
    const QDate date = QDate::fromString(text, ownFormat);
    return date.isValid() ? ShownDate(date, ownFormat, locale) : text;
}
