// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The numbered notices of the program. Callers name a message by its code;
// the wording and the title live here.

// The message codes and title kinds by name, with their numbers as callers
// have always passed them. Codes 4 and 5 were never given a text.
namespace AppMessageCode {
inline constexpr quint8 ServerNotFound = 1;         // "Server could not be found ..."
inline constexpr quint8 NoUpdates = 2;              // "No updates found at this time"
inline constexpr quint8 UpdateDownloaded = 3;       // "Update downloaded successfuly"
inline constexpr quint8 NoWebService = 6;           // "This organization does not have a web service"
inline constexpr quint8 About = 7;                  // the About text
inline constexpr quint8 ServerBusy = 8;             // "The server may be busy ..."
inline constexpr quint8 NormalOperation = 9;        // "Normal operation can be resumed"
inline constexpr quint8 MailServerFailed = 10;      // "Failed to contact mail server. Press Send to retry"
inline constexpr quint8 ServiceUnavailable = 11;    // "This service is unavailable at this time. ..."
inline constexpr quint8 NoticeSent = 12;            // "Notice sent. Thank you"
inline constexpr quint8 MaximumDonation = 13;       // takes the amount as extra
inline constexpr quint8 LocalCatalogueNewer = 14;   // "Your local database seems to be newer ..."
inline constexpr quint8 RightsRefused = 55;         // no text: the program ends
} // namespace AppMessageCode

// The word after "Alvora - " in the title.
namespace AppMessageTitleKind {
inline constexpr quint8 Plain = 0;                  // no word
inline constexpr quint8 RecoverableError = 1;       // "Recoverable Error #0"
inline constexpr quint8 InputError = 2;             // "Input Error"
inline constexpr quint8 FailedToConnect = 3;        // "Failed to Connect"
inline constexpr quint8 SuspiciousError = 4;        // "Suspicious Error"
} // namespace AppMessageTitleKind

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
