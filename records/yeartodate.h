// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

class ServerConnection;

// The service's year-to-date figures: downloaded once at start-up into
// "ytd.dat" in the data folder, looked up for the organization the donor
// clicks, shown as the server wrote them, and removed when the main window
// closes.

inline constexpr auto YtdServerPath = "53rv3r/ytdt.dat";
inline constexpr auto YtdFileName = "ytd.dat";
// The figures of the whole register (some 1.8 million organizations at
// about forty bytes each, 70 MB) with room to grow; a larger answer or file
// is not the service's and is neither written nor read. The answer goes to
// disk as it arrives, so this much is never held in memory at once.
inline constexpr qint64 MaxYtdFileBytes = 128 * 1024 * 1024;

enum class YtdState : quint8 {
    NotDownloaded = 0,   // start value, and after a rejected answer
    Downloaded = 1,      // "ytd.dat" holds this run's figures
    LookupFailed = 2,    // a lookup met a bad record or could not read the file
};

// The "YTD Status" light of the main window (iLbl and Shape2).
enum class YtdIndicator { Dark, Lit };

// The light's colours as OLE colour values: &H80000000 + index is a system
// colour, anything else &H00BBGGRR.
struct YtdIndicatorColours
{
    quint32 label = 0;   // iLbl text
    quint32 fill = 0;    // Shape2
};
YtdIndicatorColours YtdIndicatorLook(YtdIndicator indicator);

// Today, This Month, This Year, Total Ever, each as shown: "$ " and the
// server's text, or "$ N/A" for an empty one.
inline constexpr int YtdValueCount = 4;
using YtdValues = std::array<QString, YtdValueCount>;

struct YtdLookup
{
    enum class Outcome {
        Match,       // values hold the organization's figures
        NoMatch,     // no record for the organization
        BadRecord,   // a record without a ","
    };
    Outcome outcome = Outcome::NoMatch;
    YtdValues values;
};

// Looks the organization id up in the local file's text. Lines end at CR LF
// or a lone CR; within a line records end at LF. A record without an LF (the
// last one of a line) still counts; empty records are skipped, and a rest of
// 12 characters or fewer is a fragment, not a record. An empty id (a country
// row) matches nothing.
YtdLookup FindYtdRecord(QStringView fileText, QStringView organizationId);
// The same over the file's bytes (Latin-1), without decoding them first.
YtdLookup FindYtdRecord(QByteArrayView fileBytes, QStringView organizationId);
// The four values from a record's text after its id and first ",": each
// value ends at the next ","; once none is left the rest serves for every
// later value.
YtdValues YtdValuesFromFields(QStringView fields);

// The downloaded figures of one program run and the light they give the
// main window. The shell owns one; the main window draws indicator() and the
// status window shows values().
class YearToDate final
{
public:
    explicit YearToDate(QString dataFolder);
    Q_DISABLE_COPY_MOVE(YearToDate)

    // Start-up, only when the server answered its status check: fetches the
    // figures and writes them, followed by CR LF, to "ytd.dat" whole or not
    // at all. An empty answer, one beginning with "<" or one over
    // MaxYtdFileBytes leaves NotDownloaded. The answer is streamed into a
    // temporary file that takes the old one's place only when it is whole
    // and accepted. Returns whether the file was written.
    bool FetchYtdTotals(ServerConnection &server);

    // The donor released the mouse over the list: looks the selected row's
    // ID cell up and lights or darkens the indicator. The values change only
    // on a match. Reads only a file downloaded in this run: one left over by
    // an earlier run holds another day's figures.
    YtdIndicator ShowYtdForSelection(const QString &organizationId);

    // The main window closes: removes "ytd.dat" once figures were downloaded
    // or looked for (state not NotDownloaded). A missing file is no error.
    void DeleteYtdFile();

    YtdState state() const { return m_state; }
    // YtdState > 0: the main window hides the status window on a move elsewhere.
    bool isDownloaded() const { return m_state != YtdState::NotDownloaded; }
    YtdIndicator indicator() const { return m_indicator; }
    const YtdValues &values() const { return m_values; }
    QString filePath() const;

private:
    QString m_dataFolder;
    YtdState m_state = YtdState::NotDownloaded;
    bool m_fileWritten = false;
    YtdIndicator m_indicator = YtdIndicator::Dark;
    YtdValues m_values;
};
