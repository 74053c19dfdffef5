// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A date as a window shows it: in the short form of the donor's locale, or,
// under the C locale (no locale chosen), in the program's own form. Files,
// notices and prints keep the program's form always.
QString ShownDate(const QDate &date, const QString &ownFormat, const QLocale &locale = QLocale::system());

// A date written in ownFormat (a stored "MM-dd-yyyy") as a window shows it;
// a text that is no such date is shown as it is.
QString ShownDateText(const QString &text, const QString &ownFormat, const QLocale &locale = QLocale::system());
