// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/fetchwait.h"

#include "server/catalogueupdate.h"
#include "server/fetch.h"
#include "server/notices.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// Looks the path up at each call, so the wording follows the translators installed at that moment.
// The path must be relative to the service address, with no leading slash.
QString whatIsAwaited(const QString &path)
{
    struct Awaited
    {
        const char *path;
        const char *text;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction; its context has to stay the same as
    // in the translate() call below.
    static constexpr Awaited known[] = {
        {ServerStatusPath, QT_TRANSLATE_NOOP("FetchWait", "Checking whether the server is ready")},
        {RightsPath, QT_TRANSLATE_NOOP("FetchWait", "Checking your access rights")},
        {"53rv3r/rates.dat", QT_TRANSLATE_NOOP("FetchWait", "Retrieving the fee rates")},
        {"53rv3r/ytdt.dat", QT_TRANSLATE_NOOP("FetchWait", "Retrieving the year-to-date totals")},
        {CatalogueVersionPath, QT_TRANSLATE_NOOP("FetchWait", "Checking for a new organization list")},
        {NewsPath, QT_TRANSLATE_NOOP("FetchWait", "Retrieving the news")},
    };
    for (const Awaited &entry : known) {
        if (path == QLatin1String(entry.path))
            return QCoreApplication::translate("FetchWait", entry.text);
    }
    // Matched by prefix because the version number follows, as in "downloads/db1.0026"; the table
    // needs the whole path to be equal.
    if (path.startsWith(QLatin1String(CatalogueDownloadPath)))
        return QCoreApplication::translate("FetchWait", "Retrieving the new organization list");
    return QCoreApplication::translate("FetchWait", "Retrieving Information");
}

} // namespace

QString FetchWaitText(const QString &serviceUrl, const QString &url)
{
    // The service address must end in "/" for the rest to match the table. An address outside the
    // service leaves an empty path and gets the general text.
    const QString path = url.startsWith(serviceUrl) ? url.mid(serviceUrl.size()) : QString();
    const QString host = QUrl(url).host();
    QString text = whatIsAwaited(path) + QCoreApplication::translate("FetchWait", ". Please wait...");
    if (!host.isEmpty())
        text += QCoreApplication::translate("FetchWait", "\nServer: ") + host;
    return text;
}
