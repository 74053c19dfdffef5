// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/orginfo.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/settingstable.h"
#include "core/textfile.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include <QCoreApplication>

namespace {

// Fetches an organization's information text, has its page translated, and checks web addresses
// before they are handed out for opening. Only an id that passes IsOrganizationId leads to a
// request, both in ShowOrgInfo, which retries on channel Inet1, and in TranslateOrgInfo, which
// asks once on Inet2. There TranslationRequest builds the address, CleanTranslationAnswer reduces
// the reply to tag-free text or a fixed message, and writePageLine stores it. Results go back in
// structs, and the functions keep no state between calls.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// One line, whole or not at all.
bool writePageLine(const QString &path, const QString &line)
{
    // Text and line end go into one buffer, so the single atomic write covers both.
    QByteArray bytes = TextFile::encode(line);
    bytes += "\r\n";
    return TextFile::writeAtomically(path, bytes);
}

} // namespace

bool IsOrganizationId(const QString &id)
{
    if (id.isEmpty() || id.size() > 18)
        return false;
    for (const QChar c : id) {
        // The range is compared directly because QChar::isDigit also accepts digits of other
        // scripts. With ASCII digits only, an id cannot bring "/", "." or "%" into the address
        // built from it.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString OrgInfoPath(const QString &orgId)
{
    return QLatin1String(OrgInfoFolderPath) + orgId + QLatin1String(".dat");
}

OrgInfo ShowOrgInfo(ServerConnection &server, const QString &orgId, const QString &orgName, const OrgInfoHooks &hooks)
{
    OrgInfo info;
    server.checkServerStatus();
    // Returning here leaves the default status ServerUnavailable with empty caption and text, and
    // neither hook has run.
    if (!server.serverOk())
        return info;

    info.status = OrgInfo::Status::Shown;
    if (hooks.waiting)
        hooks.waiting();
    // A malformed id skips the fetches: attempts stays 0, but the status is still Shown and the
    // unavailability text is used.
    if (IsOrganizationId(orgId)) {
        const QString url = server.serviceUrl() + OrgInfoPath(orgId);
        while (info.attempts < OrgInfoAttempts) {
            if (hooks.beforeAttempt)
                hooks.beforeAttempt();
            // Counted before the fetch, so a cancelled attempt is included. Two missing answers
            // followed by a good one leave attempts at 3.
            ++info.attempts;
            // Judged by "404" in it, not by the common answer rule.
            const ServerAnswer answer = server.fetchUrlFile(TransferChannel::Inet1, url);
            // A reply that arrives but fails the "404" check is retried just like a failed fetch.
            if (answer.replied() && PassesNotFoundCheck(answer.text)) {
                info.text = answer.text;
                info.found = true;
                break;
            }
            // The donor gave up waiting: no further attempt.
            if (answer.status == FetchStatus::Cancelled)
                break;
        }
    }
    if (!info.found)
        info.text = QCoreApplication::translate("OrgInfo", OrgInfoUnavailableText);
    info.caption = QCoreApplication::translate("OrgInfo", OrgInfoCaptionPrefix) + orgName;
    return info;
}

TranslationPreferences ReadTranslationPreferences(const SettingsStore &settings, const QString &builtInServiceName)
{
    TranslationPreferences preferences;
    preferences.myLanguage = Settings::translationLanguage(settings);
    preferences.service = Settings::translationService(settings);
    // The built-in name stands in for an empty setting so that TranslationRequest recognizes it
    // and picks the built-in address.
    if (preferences.service.isEmpty())
        preferences.service = builtInServiceName;
    preferences.separator = Settings::translationSeparator(settings);
    return preferences;
}

void WriteTranslationPreferences(const SettingsStore &settings, const TranslationPreferences &preferences)
{
    Settings::setTranslationLanguage(settings, preferences.myLanguage);
    Settings::setTranslationService(settings, preferences.service);
    Settings::setTranslationSeparator(settings, preferences.separator);
}

TranslationService ConfiguredTranslationService()
{
    return {Config().translationUrl, Config().translationServiceName};
}

QString OrgInfoPageAddress(const QString &serviceUrl, const QString &orgId)
{
    return serviceUrl + OrgInfoPath(orgId);
}

QString TranslationRequest(const TranslationPreferences &preferences, const TranslationService &service,
                           const QString &pageAddress)
{
    QString prefix;
    QString separator;
    if (preferences.service.toLower() == service.builtInName.toLower()) {
        prefix = service.address + QLatin1String("?sequence=core&language=");
        separator = QStringLiteral("&url=");
    } else {
        // Prefix and separator go in unencoded because they carry the address syntax itself;
        // encoding their "?" and "&" would break the request.
        prefix = preferences.service;
        separator = preferences.separator;
    }
    // Typed and fetched values must not add parameters or path steps.
    const auto encode = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // With service "S?l=", separator "&u=", languages "en" and "fr" and page "a/b", the result is
    // "S?l=en/fr&u=a%2Fb". The slash between the languages stays literal, while one inside a value
    // is encoded. An empty From Language gives "/fr".
    return prefix + encode(preferences.fromLanguage) + QLatin1Char('/') + encode(preferences.myLanguage) + separator
        + encode(pageAddress);
}

QString CleanTranslationAnswer(const QString &answer, TranslationOutcome *outcome)
{
    TranslationOutcome result = TranslationOutcome::Translated;
    QString text = answer;
    // Only the first tag is cut. "<html>Hola" becomes "Hola" and counts as translated;
    // "<p>Hola</p>" becomes "Hola</p>", whose remaining "<" makes it ServiceNotContacted below.
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    if (close >= 0)
        text = text.mid(close + 1);
    if (text.toLower().contains(QLatin1String("error")) || text.contains(QLatin1String("404"))) {
        text = QCoreApplication::translate("OrgInfo", LanguageNotSupportedText);
        result = TranslationOutcome::LanguageNotSupported;
    }
    // This test also sees the message set just above. That message, in each interface language,
    // must stay non-empty and free of "<", or its outcome would be replaced here.
    if (text.isEmpty() || text.contains(QLatin1Char('<'))) {
        text = QCoreApplication::translate("OrgInfo", ServiceNotContactedText);
        result = TranslationOutcome::ServiceNotContacted;
    }
    if (outcome)
        *outcome = result;
    return text;
}

TranslationResult TranslateOrgInfo(const DataPaths &paths, ServerConnection &server,
                                   const TranslationPreferences &preferences, const TranslationService &service,
                                   const QString &orgId, const QString &linkTag)
{
    TranslationResult result;
    // For any other tag nothing is fetched or written, and the outcome stays NotWanted.
    if (linkTag != QLatin1String(TranslateLinkWanted))
        return result;

    QString answer;
    if (IsOrganizationId(orgId)) {
        result.request = TranslationRequest(preferences, service, OrgInfoPageAddress(server.serviceUrl(), orgId));
        const ServerAnswer reply = server.fetchUrlText(TransferChannel::Inet2, result.request);
        // The outside service's pages, error pages included, are judged by
        // their text below; no reply at all, or an empty one, timed out.
        if (reply.replied() || reply.status == FetchStatus::HttpError)
            answer = reply.text;
        // Leaves before the write, so a timeout does not touch the page stored earlier. Handled
        // here because the cleaning would report an empty answer as ServiceNotContacted.
        if (answer.isEmpty()) {
            result.outcome = TranslationOutcome::TimedOut;
            result.text = QCoreApplication::translate("OrgInfo", TranslationTimedOutText);
            return result;
        }
    }
    // Without an id there is no page to translate; the cleaning turns the
    // empty answer into "The service could not be contacted".
    result.text = CleanTranslationAnswer(answer, &result.outcome);
    // A page that cannot be written leaves the earlier one as it was (the
    // writer promises that much) and names no page: the window shows the
    // text itself.
    const QString pagePath = paths.donorFile(QString::fromLatin1(TranslatedPageFileName));
    // The fixed failure messages from the cleaning are written to the page as well, not just real
    // translations.
    result.pageWritten = writePageLine(pagePath, result.text);
    if (result.pageWritten)
        result.pagePath = pagePath;
    return result;
}

std::optional<QUrl> OrganizationWebAddress(const QString &webAddress)
{
    // Tested before trimming and case-sensitively: a leading blank or "HTTP" is refused, while
    // trailing blanks are trimmed below. A text such as "httpx" passes here and is turned down by
    // isWebAddress.
    if (!webAddress.startsWith(QLatin1String("http")))
        return std::nullopt;
    // StrictMode makes a malformed address invalid, where the default mode would try to correct
    // it.
    const QUrl url(webAddress.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

QUrl ServiceWebSiteAddress(const QString &serviceUrl)
{
    return QUrl(serviceUrl);
}

QString ServiceWebSiteCaption()
{
    return QLatin1Char(' ') + ProductName() + QLatin1String(" web site - Live");
}
