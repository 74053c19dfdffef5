// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class DataPaths;

// The other donor names typed for "Other Name", remembered across runs in
// "othernames.dat" (one name a line, in the order first used).

inline constexpr auto OtherNamesFileName = "othernames.dat";
// Item 0 of the donor-name box while the contact details hold no name.
inline constexpr auto NoOwnNamePlaceholder = "--";

// Every line of the file, an empty line as an empty name; no names when the
// file is missing or unreadable. A line that no From name may be (a comma,
// control characters, too long: written by hand or by an older version)
// is left out, since it would split the records it went into; skipped
// counts them. The file itself is left as it is.
QStringList ReadOtherNames(const DataPaths &paths, int *skipped = nullptr);

// Adds one line with the name, creating the file when needed. Line breaks in
// the name become blanks so that one name stays one line. False when the file
// could not be written (it is then left as it was) or the name is not one a
// From name may be.
bool AppendOtherName(const DataPaths &paths, const QString &name);

// What the donor is told when names of the file were left out.
QString SkippedOtherNamesText(int skipped);

// Item 0 of the donor-name box for the full name of the contact details.
QString OwnNameEntry(const QString &fullName);

// Whether a name the donor leaves the box with is remembered: not empty, not
// the own name (item 0), not already among items 1 …, and the own name known.
bool ShouldRememberName(const QString &text, const QStringList &items);
