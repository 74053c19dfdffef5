#pragma once

#include <QString>

// The numbered notices of the program. Callers name a message by its code;
// the wording and the title live here.

// The text of message code; unknown codes give "". Code 13 takes extra into
// the text and empties it, so that it does not reach the title as well.
QString AppMessageText(quint8 code, QString &extra);

// ProductName() + " - " + the title word of titleKind + extra.
QString AppMessageTitle(quint8 titleKind, const QString &extra);
QString AppMessageTitleWord(quint8 titleKind);

// Text and title of one notice, in the order ShowAppMessage builds them.
struct AppMessage
{
    QString title;
    QString text;
};
AppMessage BuildAppMessage(quint8 code, quint8 titleKind, QString &extra);

// The About text (code 7) for the given versions.
QString AboutText(int major, int minor, float catalogueVersion);

// The catalogue version in the pattern "#.0.##0": four decimals, no integer
// digit for a zero integer part, and the second "." kept as a literal
// separator after the first decimal (1.0023 -> "1.0.023", 0 -> ".0.000",
// 12.5 -> "12.5.000").
QString FormatCatalogueVersion(float version);
