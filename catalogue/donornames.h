#pragma once

#include <QString>
#include <QStringList>

// The other donor names typed for "Other Name", remembered across runs in
// "othernames.dat" (one name a line, in the order first used).

inline constexpr auto OtherNamesFileName = "othernames.dat";
// Item 0 of the donor-name box while the contact details hold no name.
inline constexpr auto NoOwnNamePlaceholder = "--";

// Every line of the file, an empty line as an empty name; no names when the
// file is missing or unreadable.
QStringList ReadOtherNames();

// Adds one line with the name, creating the file when needed. Line breaks in
// the name become blanks so that one name stays one line. False when the file
// could not be written (it is then left as it was).
bool AppendOtherName(const QString &name);

// Item 0 of the donor-name box for the full name of the contact details.
QString OwnNameEntry(const QString &fullName);

// Whether a name the donor leaves the box with is remembered: not empty, not
// the own name (item 0), not already among items 1 …, and the own name known.
bool ShouldRememberName(const QString &text, const QStringList &items);
