#include "server/fetchwait.h"

#include "server/catalogueupdate.h"
#include "server/fetch.h"
#include "server/notices.h"

#include <QUrl>

namespace {

QString whatIsAwaited(const QString &path)
{
    struct Awaited
    {
        const char *path;
        const char *text;
    };
    static constexpr Awaited known[] = {
        {ServerStatusPath, "Checking whether the server is ready"},
        {RightsPath, "Checking your access rights"},
        {"53rv3r/rates.dat", "Retrieving the fee rates"},
        {"53rv3r/ytdt.dat", "Retrieving the year-to-date totals"},
        {CatalogueVersionPath, "Checking for a new organization list"},
        {NewsPath, "Retrieving the news"},
    };
    for (const Awaited &entry : known) {
        if (path == QLatin1String(entry.path))
            return QString::fromLatin1(entry.text);
    }
    if (path.startsWith(QLatin1String(CatalogueDownloadPath)))
        return QStringLiteral("Retrieving the new organization list");
    return QStringLiteral("Retrieving Information");
}

} // namespace

QString FetchWaitText(const QString &serviceUrl, const QString &url)
{
    const QString path = url.startsWith(serviceUrl) ? url.mid(serviceUrl.size()) : QString();
    const QString host = QUrl(url).host();
    QString text = whatIsAwaited(path) + QStringLiteral(". Please wait...");
    if (!host.isEmpty())
        text += QStringLiteral("\nServer: ") + host;
    return text;
}
