// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class SettingsStore;

class DataPaths;
class ServerConnection;

inline constexpr auto OrgInfoFolderPath = "infoDB/";   // followed by the id and ".dat"
inline constexpr int OrgInfoAttempts = 4;
inline constexpr auto OrgInfoUnavailableText = QT_TRANSLATE_NOOP("OrgInfo", "  Information Unavailable at this time. Try again later.");
inline constexpr auto OrgInfoCaptionPrefix = QT_TRANSLATE_NOOP("OrgInfo", "About ");
inline constexpr auto TranslatedPageFileName = "tmp.html";
inline constexpr auto TranslationTimedOutText = QT_TRANSLATE_NOOP("OrgInfo", "Request timed out");
inline constexpr auto LanguageNotSupportedText = QT_TRANSLATE_NOOP("OrgInfo", "Language not supported");
inline constexpr auto ServiceNotContactedText = QT_TRANSLATE_NOOP("OrgInfo", "The service could not be contacted");
inline constexpr auto TranslateLinkWanted = "Yes";

// An organization id as the catalogue gives it: decimal digits only. Only
// such an id becomes part of a server address.
bool IsOrganizationId(const QString &id);
// "infoDB/" + id + ".dat".
QString OrgInfoPath(const QString &orgId);

struct OrgInfoHooks
{
    // The server answered: disable the main window, hide the text panel,
    // show the "TRANSLATE" link and the window with its waiting text.
    std::function<void()> waiting;
    // Before every attempt: let the windows repaint.
    std::function<void()> beforeAttempt;
};

struct OrgInfo
{
    enum class Status {
        ServerUnavailable,  // message 8, title kind 3; nothing was shown
        Shown,              // caption and text go to the information window
    };
    Status status = Status::ServerUnavailable;
    QString caption;    // "About " + the organization's name
    // Plain text for Label1: never read as markup, whatever the server sent.
    QString text;
    int attempts = 0;
    bool found = false; // false: the unavailability text
};

// Tell me about this organization: the server status, then up to four
// fetches of the information text; an answer that is empty or holds "404"
// counts as missing.
OrgInfo ShowOrgInfo(ServerConnection &server, const QString &orgId, const QString &orgName,
                    const OrgInfoHooks &hooks = {});

// The boxes of frmPrefsTranslate. From Language is never stored.
struct TranslationPreferences
{
    QString myLanguage;     // Text1(0), setting Language
    QString fromLanguage;   // Text1(1), empty when the window opens
    QString service;        // Text1(2), setting LangService (empty: the built-in name)
    QString separator;      // Text1(3), setting comdService
};
TranslationPreferences ReadTranslationPreferences(const SettingsStore &settings, const QString &builtInServiceName);
// Stores My Language, Service and the separator ("&Close").
void WriteTranslationPreferences(const SettingsStore &settings, const TranslationPreferences &preferences);

// The built-in web translation service (configuration values).
struct TranslationService
{
    QString address;
    QString builtInName;
};
TranslationService ConfiguredTranslationService();

// The address handed to the translation service as the page to translate.
QString OrgInfoPageAddress(const QString &serviceUrl, const QString &orgId);

// The translation request. The built-in service (its name in any letter
// case) gets its own request start and "&url="; any other service is the
// Service box's text followed by the separator box's text. The languages
// and the page address are percent-encoded.
QString TranslationRequest(const TranslationPreferences &preferences, const TranslationService &service,
                           const QString &pageAddress);

enum class TranslationOutcome {
    NotWanted,              // the link's tag was not "Yes": only close the window
    TimedOut,               // empty answer: the "Request timed out" box
    Translated,             // the cleaned answer
    LanguageNotSupported,
    ServiceNotContacted,
};

// The checks of a non-empty answer: the text up to and including the first
// ">" is dropped; "error" (any case) or "404" means "Language not
// supported"; an empty or still tagged result means "The service could not
// be contacted". The result never holds "<".
QString CleanTranslationAnswer(const QString &answer, TranslationOutcome *outcome = nullptr);

struct TranslationResult
{
    TranslationOutcome outcome = TranslationOutcome::NotWanted;
    QString request;    // what was sent (empty when nothing was)
    // The text for the browser, as plain text; it never holds a tag.
    QString text;
    QString pagePath;   // "tmp.html" in the data folder, when written
    bool pageWritten = false;
};

// "&Translate": sends the request on the second channel and writes the result
// as one line into "tmp.html", whole or not at all (a failed write leaves the
// earlier page as it was). The window then shows the page (or, when it could
// not be written, the text) in the browser as plain text, or the "Request
// timed out" box.
TranslationResult TranslateOrgInfo(const DataPaths &paths, ServerConnection &server,
                                   const TranslationPreferences &preferences, const TranslationService &service,
                                   const QString &orgId, const QString &linkTag);

// The organization's web site: the address to open, or nullopt when it is no
// http/https address (message 6, title kind 0).
std::optional<QUrl> OrganizationWebAddress(const QString &webAddress);
// The service's web site and the information window's caption for it.
QUrl ServiceWebSiteAddress(const QString &serviceUrl);
QString ServiceWebSiteCaption();
