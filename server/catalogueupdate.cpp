// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/catalogueupdate.h"
#include "core/textfile.h"

#include "core/appmessage.h"

#include "catalogue/catalogue.h"
#include "core/datapaths.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include <QFile>

#include <limits>

namespace {

// Nothing is asked or shown in quiet mode.
class SilentPrompts final : public CatalogueUpdatePrompts
{
public:
    void showMessage(quint8, quint8) override {}
    bool askInstallNow() override { return false; }
    bool confirmDiscardSession() override { return true; }
    void showRetrievalFailed() override {}
};


} // namespace

QString VersionNumberText(const QString &text)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    bool digits = false;
    while (i < text.size() && isDigit(text.at(i))) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text.at(i))) {
            ++i;
            digits = true;
        }
    }
    return digits ? text.mid(start, i - start) : QString();
}

float ServerCatalogueVersion(const QString &text)
{
    bool ok = false;
    const double value = VersionNumberText(text).toDouble(&ok);
    // Forty digits and more do not fit single precision, and converting
    // such a value is undefined: no version the service could mean.
    if (!ok || value > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(value);
}

CatalogueCheckResult CheckCatalogueUpdate(const DataPaths &paths, ServerConnection &server,
                                          CatalogueUpdatePrompts &prompts, bool quiet, bool download,
                                          float localVersion, const DownloadProgress &progress)
{
    CatalogueCheckResult result;
    // Its leading number is read, so an error page such as "404 Not Found"
    // must not count as the file; a failure of any kind is a server that
    // could not be reached.
    const ServerAnswer reply = server.fetchServerFile(QString::fromLatin1(CatalogueVersionPath));
    const QString answer = reply.ok() ? reply.text : QString();
    result.serverVersionText = answer;
    const QString number = VersionNumberText(answer);
    // Long enough for any version the service publishes, short enough that
    // it cannot stand for anything else.
    constexpr qsizetype LongestVersion = 24;
    if (!IsValidServerAnswer(answer) || number.size() > LongestVersion) {
        result.outcome = IsValidServerAnswer(answer) ? CatalogueCheckOutcome::RefusedVersion
                                                     : CatalogueCheckOutcome::ServerUnavailable;
        if (!quiet)
            prompts.showMessage(AppMessageCode::ServerNotFound, AppMessageTitleKind::FailedToConnect);
        return result;
    }

    result.serverVersion = ServerCatalogueVersion(answer);
    if (result.serverVersion == localVersion) {
        result.outcome = CatalogueCheckOutcome::UpToDate;
        if (!quiet)
            prompts.showMessage(AppMessageCode::NoUpdates, AppMessageTitleKind::Plain);
        return result;
    }
    if (result.serverVersion < localVersion) {
        result.outcome = CatalogueCheckOutcome::LocalNewer;
        if (!quiet)
            prompts.showMessage(AppMessageCode::LocalCatalogueNewer, AppMessageTitleKind::InputError);
        return result;
    }
    // Text without a number reads as version 0, which is newer only than a
    // negative local version; there is no number to download then.
    if (number.isEmpty()) {
        result.outcome = CatalogueCheckOutcome::RefusedVersion;
        if (!quiet)
            prompts.showMessage(AppMessageCode::ServerNotFound, AppMessageTitleKind::FailedToConnect);
        return result;
    }
    result.outcome = CatalogueCheckOutcome::NewerAvailable;
    if (!download)
        return result;

    // Progress opens with (0, -1), follows the body as it arrives and ends
    // with the whole size, also when nothing came.
    if (progress)
        progress(0, -1);
    const ServerDownload fetched =
        server.fetchUrlBytes(server.serviceUrl() + QLatin1String(CatalogueDownloadPath) + number, progress);
    const QByteArray bytes = fetched.ok() ? fetched.bytes : QByteArray();
    if (progress)
        progress(bytes.size(), bytes.size());

    const QString stagingPath = paths.donorFile(QString::fromLatin1(StagedCatalogueFileName));
    // An error page or an empty answer is no catalogue: it is not staged and
    // not announced as a successful download.
    if (!StartsWithCatalogueHeader(bytes) || !TextFile::writeAtomically(stagingPath, bytes)) {
        QFile::remove(stagingPath);
        result.outcome = CatalogueCheckOutcome::DownloadFailed;
        if (!quiet)
            prompts.showRetrievalFailed();
        return result;
    }
    result.outcome = CatalogueCheckOutcome::Downloaded;
    if (quiet) {
        result.installNow = true;
        return result;
    }
    prompts.showMessage(AppMessageCode::UpdateDownloaded, AppMessageTitleKind::Plain);
    result.installNow = prompts.askInstallNow();
    return result;
}

CatalogueCheckResult CheckCatalogueUpdate(const DataPaths &paths, ServerConnection &server, bool download,
                                          float localVersion, const DownloadProgress &progress)
{
    SilentPrompts silent;
    return CheckCatalogueUpdate(paths, server, silent, true, download, localVersion, progress);
}

bool RunStartupCatalogueUpdate(const DataPaths &paths, ServerConnection &server, float localVersion,
                               const DownloadProgress &progress)
{
    if (!server.serverOk())
        return false;
    if (!CheckCatalogueUpdate(paths, server, true, localVersion, progress).installNow)
        return false;
    int installed = 0;
    InstallDownloadedCatalogue(paths, installed);
    return installed == 1;
}

UpdateListResult RunUpdateList(const DataPaths &paths, ServerConnection &server, CatalogueUpdatePrompts &prompts,
                               bool sessionHasDonations, float localVersion, const DownloadProgress &progress)
{
    if (sessionHasDonations && !prompts.confirmDiscardSession())
        return UpdateListResult::Cancelled;
    const CatalogueCheckResult check =
        CheckCatalogueUpdate(paths, server, prompts, false, true, localVersion, progress);
    if (!check.installNow)
        return UpdateListResult::NotInstalled;
    int installed = 0;
    InstallDownloadedCatalogue(paths, installed);
    if (installed == 1)
        return UpdateListResult::Installed;
    prompts.showRetrievalFailed();
    return UpdateListResult::InstallFailed;
}
