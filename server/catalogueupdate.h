// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DataPaths;
class ServerConnection;

inline constexpr auto CatalogueVersionPath = "53rv3r/dbcurrver.dat";
inline constexpr auto CatalogueDownloadPath = "downloads/db";   // followed by the version number
inline constexpr auto StagedCatalogueFileName = "$shrdb.dat";

// The questions and notices of a catalogue check. The window side shows them
// as boxes; tests answer them. None of them is asked in quiet mode.
class CatalogueUpdatePrompts
{
public:
    virtual ~CatalogueUpdatePrompts() = default;
    // A numbered notice (ShowAppMessage code, title kind).
    virtual void showMessage(quint8 code, quint8 titleKind) = 0;
    // "Would you like to update the list to the new version now? ..."
    virtual bool askInstallNow() = 0;
    // "Updating now will reset the list ..." (Update List with donations).
    virtual bool confirmDiscardSession() = 0;
    // "Failed to retrieve data from server. Try again later"
    virtual void showRetrievalFailed() = 0;
};

// The texts of the questions and the failure box, as the program words them.
inline constexpr auto InstallNowQuestion =
    QT_TRANSLATE_NOOP("CatalogueUpdate", "Would you like to update the list to the new version now?   Note: data from the curren session will be lost");
inline constexpr auto DiscardSessionQuestion =
    QT_TRANSLATE_NOOP("CatalogueUpdate", "Updating now will reset the list and your current selections will be discarded. Do you still want to continue?");
inline constexpr auto RetrievalFailedText = QT_TRANSLATE_NOOP("CatalogueUpdate", "Failed to retrieve data from server. Try again later");

enum class CatalogueCheckOutcome {
    ServerUnavailable,  // no valid answer for the version file
    RefusedVersion,     // the version number is too long to be one, or there is none to download
    UpToDate,
    LocalNewer,
    NewerAvailable,     // newer on the server, download not asked for
    DownloadFailed,     // nothing usable arrived or it could not be stored
    Downloaded,         // staged in "$shrdb.dat"
};

struct CatalogueCheckResult
{
    CatalogueCheckOutcome outcome = CatalogueCheckOutcome::ServerUnavailable;
    bool installNow = false;    // the staged file is to be installed at once
    QString serverVersionText;  // the version file's text as received
    float serverVersion = 0;
};

// Bytes received so far and the total (-1 while unknown) of the download.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// The leading decimal number of the version file as its own text: leading
// blanks skipped, then digits with at most one point ("1.0026" of
// "1.0026\r\n", "2" of "2"); "" when the text does not begin with a number.
// Only this text goes into the download path, never the file's raw text.
QString VersionNumberText(const QString &text);

// The leading decimal number of the version file, rounded to single
// precision; 0 when the text does not begin with a number.
float ServerCatalogueVersion(const QString &text);

// Compares the server's catalogue version with localVersion and, when the
// server's is newer and download is set, stages the new catalogue. Unless
// quiet, the notices and the install question go through prompts.
// A download only counts when it begins with the catalogue header: anything
// else is never staged and never reported as downloaded.
CatalogueCheckResult CheckCatalogueUpdate(const DataPaths &paths, ServerConnection &server,
                                          CatalogueUpdatePrompts &prompts, bool quiet, bool download,
                                          float localVersion, const DownloadProgress &progress = {});
// Quiet form: nothing is asked or shown.
CatalogueCheckResult CheckCatalogueUpdate(const DataPaths &paths, ServerConnection &server, bool download,
                                          float localVersion, const DownloadProgress &progress = {});

// Start-up: when the server answered, a quiet check that downloads and, when
// something was staged, installs it. True when a new catalogue was installed
// (the caller then loads it); the result is never shown to the donor.
bool RunStartupCatalogueUpdate(const DataPaths &paths, ServerConnection &server, float localVersion,
                               const DownloadProgress &progress = {});

enum class UpdateListResult {
    Cancelled,      // the donor kept the session
    NotInstalled,   // nothing new, not reachable, or the donor said No
    Installed,      // the caller starts a new session, which reloads the list
    InstallFailed,  // the failure box was shown
};

// The Update List command. sessionHasDonations: TotalDonated is above zero.
UpdateListResult RunUpdateList(const DataPaths &paths, ServerConnection &server, CatalogueUpdatePrompts &prompts,
                               bool sessionHasDonations, float localVersion, const DownloadProgress &progress = {});
