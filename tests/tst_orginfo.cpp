// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "server/orginfo.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

// Tests how an organization's information text is fetched, shown and translated, how translation
// preferences are stored, and which web addresses may be opened. init() gives each test row a new
// sandbox, and cleanup() takes it down again. Tests that need the network first skip if no service
// is available, then call serve(), which writes a small site into the sandbox, starts a local
// service on it and builds the server connection. The _data functions supply rows whose expected
// values spell out the rules. The remaining tests call the functions directly and never start a
// service.
const QByteArray InfoText = "Red Help feeds & shelters families.\r\nSecond line.";

// Doubles as the name handed over in service() and the value put in preferences.service. The rows
// also use it in upper and lower case, so matching must ignore case.
const QString BuiltInName = QStringLiteral("Alvora Translate");

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just each test function, so no files
// or settings pass from one row to the next.
class TestOrgInfo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showOrgInfo_data();
    void showOrgInfo();
    void serverNotOk();
    void translationRequest_data();
    void translationRequest();
    void cleanAnswer_data();
    void cleanAnswer();
    void translate_data();
    void translate();
    void translatedPageCannotBeWritten();
    void preferencesStored();
    void webAddresses_data();
    void webAddresses();

private:
    // Returns false at the first step that fails, so callers wrap it in QVERIFY. Any status other
    // than the default makes the server count as unavailable, as serverNotOk() shows.
    bool serve(const QByteArray &status = "server ok");
    // Dereferences m_service, so it may be called only after serve() has succeeded.
    TranslationService service() const { return {m_service->url(QStringLiteral("translate")), BuiltInName}; }

    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    // cleanup() leaves this one in place, and the next serve() replaces it. By then m_server,
    // which was built from it, is already gone.
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
};

void TestOrgInfo::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    // The folder is made before useDataFolder() is pointed at it.
    QVERIFY(QDir(m_sandbox->path()).mkpath(QStringLiteral("data")));
    m_sandbox->useDataFolder(QStringLiteral("data"));
}

// Takes things down in reverse order of use: the connection, then the service it talks to, then
// the sandbox holding the served files. Resetting an empty optional does nothing, so tests that
// never called serve() pass through here too.
void TestOrgInfo::cleanup()
{
    m_server.reset();
    m_service.reset();
    m_sandbox.reset();
}

bool TestOrgInfo::serve(const QByteArray &status)
{
    const QDir site(m_sandbox->filePath(QStringLiteral("site")));
    if (!site.mkpath(QStringLiteral("53rv3r")) || !site.mkpath(QStringLiteral("infoDB")))
        return false;
    // The three texts are chosen for their content: 42 is ordinary, 43 contains "404" inside
    // "1404", and 44 has tags but no "404". There is deliberately no 45.dat, which gives the tests
    // a missing file.
    const bool written = TextFile::writeBytes(site.filePath(QStringLiteral("53rv3r/status.txt")), status)
        && TextFile::writeBytes(site.filePath(QStringLiteral("infoDB/42.dat")), InfoText)
        && TextFile::writeBytes(site.filePath(QStringLiteral("infoDB/43.dat")), "Founded in 1404.")
        && TextFile::writeBytes(site.filePath(QStringLiteral("infoDB/44.dat")), "<html><b>Oops</b></html>");
    if (!written)
        return false;
    // The order matters: the service is started before its base address is read, and the
    // connection comes last because it takes both that address and the fetcher.
    m_service.emplace(site.path());
    if (!m_service->start())
        return false;
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    return true;
}

void TestOrgInfo::showOrgInfo_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("text");

    const QString unavailable = QString::fromLatin1(OrgInfoUnavailableText);
    // InfoText holds an ampersand and a CRLF, so an exact match also proves that neither is
    // escaped or normalized on the way.
    QTest::newRow("text found") << "42" << 1 << QString::fromLatin1(InfoText);
    // "Founded in 1404." exists on the server, yet the "404" within it makes the text count as
    // missing, and it is asked for four times like a file that isn't there.
    QTest::newRow("text holding 404 counts as missing") << "43" << 4 << unavailable;
    QTest::newRow("missing: four attempts") << "45" << 4 << unavailable;
    QTest::newRow("html in the file itself, without 404: shown as text") << "44" << 1 << "<html><b>Oops</b></html>";
    QTest::newRow("no id: nothing fetched") << "" << 0 << unavailable;
    // Placed between "infoDB/" and ".dat", this id would climb to the status file, with the
    // question mark turning ".dat" into a query. Zero attempts proves it is refused before any
    // request goes out.
    QTest::newRow("path in the id: nothing fetched") << "../53rv3r/status.txt?" << 0 << unavailable;
}

void TestOrgInfo::showOrgInfo()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, id);
    QFETCH(int, attempts);
    QFETCH(QString, text);
    QVERIFY(serve());

    int waiting = 0;
    int repaints = 0;
    // The first callback runs once per call, even when the id is refused and nothing is fetched.
    // The second runs once per attempt, so a missing file gives 1 and 4.
    const OrgInfo info = ShowOrgInfo(*m_server, id, QStringLiteral("Red Help"),
                                     {[&] { ++waiting; }, [&] { ++repaints; }});
    QCOMPARE(info.status, OrgInfo::Status::Shown);
    QCOMPARE(info.caption, QStringLiteral("About Red Help"));
    QCOMPARE(info.text, text);
    QCOMPARE(info.attempts, attempts);
    QCOMPARE(repaints, attempts);
    QCOMPARE(waiting, 1);
    // The status is Shown even when the text is the "unavailable" one, so found is what tells a
    // real text from the substitute.
    QCOMPARE(info.found, text != QLatin1String(OrgInfoUnavailableText));
}

void TestOrgInfo::serverNotOk()
{
    QSKIP_IF_NO_SERVICE();
    // The trailing blank is the whole point: the status must match exactly, without trimming.
    // ShowOrgInfo() then stops before any attempt and runs neither callback.
    QVERIFY(serve("server ok "));
    int calls = 0;
    const OrgInfo info = ShowOrgInfo(*m_server, QStringLiteral("42"), QStringLiteral("Red Help"),
                                     {[&] { ++calls; }, [&] { ++calls; }});
    QCOMPARE(info.status, OrgInfo::Status::ServerUnavailable);
    QCOMPARE(info.attempts, 0);
    QCOMPARE(calls, 0);
}

void TestOrgInfo::translationRequest_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("request");

    const QString page = QStringLiteral("http%3A%2F%2Fsvc%2FinfoDB%2F42.dat");
    // With the built-in service the separator from the preferences has no effect: "ignored"
    // doesn't show up in the request.
    QTest::newRow("built-in") << BuiltInName << "ignored" << "en" << "de"
                              << "https://tr.example/t?sequence=core&language=en/de&url=" + page;
    QTest::newRow("built-in in capitals") << BuiltInName.toUpper() << "" << "en" << "de"
                                          << "https://tr.example/t?sequence=core&language=en/de&url=" + page;
    // For any other service the request is plain joining: service, "en/fr", separator, encoded
    // page. The empty row below follows the same rule and does not fall back to the built-in
    // service.
    QTest::newRow("own service") << "http://own.example/x?pair=" << "&page=" << "en" << "fr"
                                 << "http://own.example/x?pair=en/fr&page=" + page;
    QTest::newRow("empty service and separator") << "" << "" << "en" << "de" << "en/de" + page;
    // Each language is encoded on its own, so & becomes %26 and the slash in "d/e" becomes %2F,
    // while the slash that joins the two languages stays as it is.
    QTest::newRow("languages cannot add parameters") << BuiltInName << "" << "en&url=http://evil/" << "d/e"
                                                     << "https://tr.example/t?sequence=core&language="
                                                        "en%26url%3Dhttp%3A%2F%2Fevil%2F/d%2Fe&url=" + page;
}

void TestOrgInfo::translationRequest()
{
    QFETCH(QString, service);
    QFETCH(QString, separator);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, request);
    TranslationPreferences preferences;
    preferences.myLanguage = to;
    preferences.fromLanguage = from;
    preferences.service = service;
    preferences.separator = separator;
    QCOMPARE(TranslationRequest(preferences, {QStringLiteral("https://tr.example/t"), BuiltInName},
                                OrgInfoPageAddress(QStringLiteral("http://svc/"), QStringLiteral("42"))),
             request);
}

// The rows fix the order of the steps. Text up to the first > is dropped, then "error" or "404" in
// the rest means an unsupported language, and only then does a remaining < or an empty rest mean
// the service was not reached. So "error<p>Hallo" yields "Hallo", while
// "<html><body>Error</body></html>" is reported as unsupported despite its tags.
void TestOrgInfo::cleanAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");

    using T = TranslationOutcome;
    const QString unsupported = QString::fromLatin1(LanguageNotSupportedText);
    const QString noService = QString::fromLatin1(ServiceNotContactedText);
    QTest::newRow("one leading tag") << "<pre>Hallo Welt" << "Hallo Welt" << int(T::Translated);
    QTest::newRow("no tag") << "Hallo" << "Hallo" << int(T::Translated);
    QTest::newRow("further tags") << "<html><body>Hallo</body></html>" << noService << int(T::ServiceNotContacted);
    // Dropping everything up to the > leaves " b < c", and the < left in it is enough to reject
    // the answer.
    QTest::newRow("a lone < after the tag") << "a > b < c" << noService << int(T::ServiceNotContacted);
    QTest::newRow("nothing after the tag") << "<p>" << noService << int(T::ServiceNotContacted);
    QTest::newRow("error in any case") << "<p>ERROR: no such pair" << unsupported << int(T::LanguageNotSupported);
    QTest::newRow("404") << "<p>404 Not Found" << unsupported << int(T::LanguageNotSupported);
    QTest::newRow("error page with tags") << "<html><body>Error</body></html>" << unsupported
                                          << int(T::LanguageNotSupported);
    QTest::newRow("error before the tag is dropped") << "error<p>Hallo" << "Hallo" << int(T::Translated);
}

void TestOrgInfo::cleanAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(int, outcome);
    // Starts at a value that no row expects, so a call that left the outcome unset would fail.
    TranslationOutcome got = TranslationOutcome::NotWanted;
    QCOMPARE(CleanTranslationAnswer(answer, &got), text);
    QCOMPARE(int(got), outcome);
}

void TestOrgInfo::translate_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("ownService");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");

    using T = TranslationOutcome;
    // The service's answer begins with the language pair it received, so a wrongly built request
    // shows up in the text.
    const QString translated = QStringLiteral("[en/de] ") + QString::fromLatin1(InfoText);
    QTest::newRow("translated") << "Yes" << false << "en" << "de" << int(T::Translated) << translated;
    QTest::newRow("own service, same request") << "Yes" << true << "en" << "de" << int(T::Translated) << translated;
    // Unencoded, the & would end the language parameter early. Getting "[e&n/de]" back shows that
    // it survived the round trip.
    QTest::newRow("language with &") << "Yes" << false << "e&n" << "de" << int(T::Translated)
                                     << QStringLiteral("[e&n/de] ") + QString::fromLatin1(InfoText);
    QTest::newRow("language not supported") << "Yes" << false << "en" << "xx" << int(T::LanguageNotSupported)
                                            << QString::fromLatin1(LanguageNotSupportedText);
    QTest::newRow("tagged answer") << "Yes" << false << "en" << "zz" << int(T::ServiceNotContacted)
                                   << QString::fromLatin1(ServiceNotContactedText);
    // An answer that is empty from the start counts as a timeout, unlike the bare "<p>" in
    // cleanAnswer_data(), which counts as service not contacted.
    QTest::newRow("empty answer") << "Yes" << false << "en" << "none" << int(T::TimedOut)
                                  << QString::fromLatin1(TranslationTimedOutText);
    QTest::newRow("not wanted") << "" << false << "en" << "de" << int(T::NotWanted) << QString();
}

void TestOrgInfo::translate()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, tag);
    QFETCH(bool, ownService);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QVERIFY(serve());

    TranslationPreferences preferences;
    preferences.fromLanguage = from;
    preferences.myLanguage = to;
    // The own service is given as a prefix and a separator that wrap around the language pair, and
    // it must produce the same text as the built-in one.
    preferences.service = ownService ? m_service->url(QStringLiteral("translate?language=")) : BuiltInName.toLower();
    preferences.separator = ownService ? QStringLiteral("&url=") : QString();
    const TranslationResult result = TranslateOrgInfo(m_sandbox->dataPaths(), *m_server, preferences, service(), QStringLiteral("42"), tag);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.text, text);

    const QString page = m_sandbox->dataPaths().donorFile(QString::fromLatin1(TranslatedPageFileName));
    // A page is also written for the two error texts, unsupported language and service not
    // contacted. A timeout or an unwanted translation leaves no file behind.
    const bool shown = outcome != int(TranslationOutcome::NotWanted) && outcome != int(TranslationOutcome::TimedOut);
    QCOMPARE(result.pageWritten, shown);
    QCOMPARE(QFile::exists(page), shown);
    if (shown) {
        QCOMPARE(result.pagePath, page);
        // The page is the encoded text plus one CRLF. An unreadable file turns into an empty
        // array, which can't equal that, so the comparison fails cleanly.
        QCOMPARE(TextFile::readBytes(page).value_or(QByteArray()), TextFile::encode(text) + "\r\n");
    }
    // A timeout still reports the request it sent; the request is empty only when no translation
    // was wanted.
    QCOMPARE(result.request.isEmpty(), outcome == int(TranslationOutcome::NotWanted));
}

void TestOrgInfo::translatedPageCannotBeWritten()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve());
    // A folder with the page's own name makes writing the file fail, while fetching and
    // translating go on as usual.
    QVERIFY(QDir().mkpath(m_sandbox->dataPaths().donorFile(QString::fromLatin1(TranslatedPageFileName))));
    TranslationPreferences preferences{QStringLiteral("de"), QStringLiteral("en"), BuiltInName, QString()};
    const TranslationResult result = TranslateOrgInfo(m_sandbox->dataPaths(), *m_server, preferences, service(), QStringLiteral("42"),
                                                      QStringLiteral("Yes"));
    QCOMPARE(result.outcome, TranslationOutcome::Translated);
    QVERIFY(!result.pageWritten);
    // The window can still show the text itself.
    QVERIFY(result.text.endsWith(QStringLiteral("Second line.")));
}

void TestOrgInfo::preferencesStored()
{
    // Read before anything is stored: the service falls back to the name passed in, and the other
    // fields are empty.
    TranslationPreferences first = ReadTranslationPreferences(m_sandbox->settings(), BuiltInName);
    QCOMPARE(first.service, BuiltInName);
    QVERIFY(first.myLanguage.isEmpty() && first.fromLanguage.isEmpty() && first.separator.isEmpty());

    WriteTranslationPreferences(m_sandbox->settings(), {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("http://own/?l="),
                                 QStringLiteral("&u=")});
    QCOMPARE(Setting::read(m_sandbox->settings(), "Language"), QStringLiteral("de"));
    QCOMPARE(Setting::read(m_sandbox->settings(), "LangService"), QStringLiteral("http://own/?l="));
    QCOMPARE(Setting::read(m_sandbox->settings(), "comdService"), QStringLiteral("&u="));
    const TranslationPreferences again = ReadTranslationPreferences(m_sandbox->settings(), BuiltInName);
    QCOMPARE(again.myLanguage, QStringLiteral("de"));
    QCOMPARE(again.service, QStringLiteral("http://own/?l="));
    QCOMPARE(again.separator, QStringLiteral("&u="));
    // "en" was passed to the write above but does not come back: the source language is not kept
    // between reads.
    QVERIFY(again.fromLanguage.isEmpty());
}

void TestOrgInfo::webAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << "http://www.redhelp.org" << true;
    QTest::newRow("https with path") << "https://redhelp.org/about?x=1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no scheme") << "www.redhelp.org" << false;
    QTest::newRow("http-like scheme") << "httpx://redhelp.org" << false;
    QTest::newRow("no host") << "http:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
}

void TestOrgInfo::webAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    const std::optional<QUrl> url = OrganizationWebAddress(address);
    QCOMPARE(url.has_value(), opens);
    // The optional is empty for refused addresses, so it may be dereferenced only here. An
    // accepted address must come back unchanged.
    if (opens)
        QCOMPARE(url->toString(), address);
    QCOMPARE(ServiceWebSiteCaption(), QStringLiteral(" Alvora web site - Live"));
    QCOMPARE(ServiceWebSiteAddress(QStringLiteral("http://svc/")), QUrl(QStringLiteral("http://svc/")));
}

// Provides an application object without a GUI. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestOrgInfo)
#include "tst_orginfo.moc"
