// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/yeartodate.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include "rawhttpserver.h"
#include "registerfigures.h"
#include "servicefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Follows the year-to-date figures from download to deletion. YearToDate fetches them through a
// ServerConnection, keeps them as a file in its data folder and searches that file at a lookup,
// while FindYtdRecord applies the record rules to a text in memory and is the yardstick for
// lookups on disk. Tests built on ServiceFixture are skipped when there is no service; those with
// RawHttpServer send a prepared reply instead. startSite builds site, service, fetcher and
// connection in that order, and the data folder is new for each test row.
Q_DECLARE_METATYPE(YtdLookup::Outcome)
Q_DECLARE_METATYPE(YtdValues)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// Makes the parent folder first. Opening for writing alone empties a file that exists, which tests
// use to swap the figures behind a YearToDate. The file is closed on return.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives empty bytes, just as an empty file does, so a caller who must
// tell them apart has to check for itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The arguments follow the order of the figures in a record.
YtdValues shown(const char *today, const char *month, const char *year, const char *total)
{
    return {QString::fromLatin1(today), QString::fromLatin1(month), QString::fromLatin1(year),
            QString::fromLatin1(total)};
}

// The first record has nothing between its first two commas, so its today figure shows as N/A; the
// second has all four. Tests rely on the two records showing different values.
const QByteArray SiteFigures = "10000001,,1482,19463.19,135835\n"
                               "10000170,50,1470,3623.29,223764\n";

} // namespace

// The members are optional so that a test can build them late, by startSite or download, and take
// them down in the opposite order.
class TestYtd final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findRecord_data();
    void findRecord();

    void fetchFromService();
    void registerSizeFiguresLight();
    void streamedAnswerIsWholeOrNothing_data();
    void streamedAnswerIsWholeOrNothing();
    void lookupAcrossReadPieces_data();
    void lookupAcrossReadPieces();
    void rejectedAnswerWritesNothing_data();
    void rejectedAnswerWritesNothing();
    void unwritableFolderWritesNothing();

    void lookupLightsAndKeepsLastValues();
    void lookupFailures_data();
    void lookupFailures();
    void leftoverFileOfEarlierRunIsNotShown();

    void deleteAtClose_data();
    void deleteAtClose();

private:
    // A site with only the figures file (absent when figures is nullopt).
    bool startSite(const std::optional<QByteArray> &figures);
    bool download(YearToDate &ytd, const QByteArray &figures);

    // Members are destroyed in the reverse of this order, so the connection goes before the
    // fetcher it was built on, and the service before the folder it serves.
    std::optional<QTemporaryDir> m_site;
    std::optional<ServiceFixture> m_service;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    // Belongs to init and cleanup and not to startSite, so a test may make its YearToDate first
    // and start a site afterwards.
    std::optional<QTemporaryDir> m_data;
};

void TestYtd::init()
{
    m_data.emplace();
    QVERIFY(m_data->isValid());
}

// Runs after each row, failed or not. The site folder goes only once nothing serves it any more.
void TestYtd::cleanup()
{
    m_server.reset();
    m_service.reset();
    m_site.reset();
    m_data.reset();
}

// Reports failure by its result because QVERIFY returns without a value and so fits only void
// functions; callers wrap the call in QVERIFY. Another call replaces the earlier site.
bool TestYtd::startSite(const std::optional<QByteArray> &figures)
{
    // An earlier connection and service have to go before the folder and the fetcher under them
    // are replaced below.
    m_server.reset();
    m_service.reset();
    m_site.emplace();
    if (!m_site->isValid())
        return false;
    // Made even without figures, so that only the file is missing and a test can put one there
    // later.
    QDir(m_site->path()).mkpath(QStringLiteral("53rv3r"));
    if (figures && !writeFile(m_site->filePath(QStringLiteral("53rv3r/ytdt.dat")), *figures))
        return false;
    m_service.emplace(m_site->path());
    if (!m_service->start()) {
        qWarning("%s", qPrintable(m_service->errorText()));
        return false;
    }
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    return true;
}

// Puts the figures on a new site and fetches them. The && keeps the fetch from using a connection
// that was never made.
bool TestYtd::download(YearToDate &ytd, const QByteArray &figures)
{
    return startSite(figures) && ytd.FetchYtdTotals(*m_server);
}

void TestYtd::findRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<YtdLookup::Outcome>("outcome");
    QTest::addColumn<YtdValues>("values");

    using O = YtdLookup::Outcome;
    const YtdValues none;
    const YtdValues full = shown("$ 15", "$ 300", "$ 4500", "$ 98000");
    // A good record under another id, placed before or after the one looked for.
    const QString others = QStringLiteral("10000001,1,2,3,4\n");

    QTest::newRow("all four figures") << others + "1200,15,300,4500,98000\n" << "1200" << O::Match << full;
    QTest::newRow("empty figure is N/A") << "1200,15,,4500,98000\n" + others << "1200" << O::Match
                                         << shown("$ 15", "$ N/A", "$ 4500", "$ 98000");
    // When figures run out, the last one given fills the remaining places: 15 and 300 become 15,
    // 300, 300, 300. By the same rule the single empty figure in the next row gives N/A four
    // times.
    QTest::newRow("last figure repeats") << "1200,15,300\n" + others << "1200" << O::Match
                                         << shown("$ 15", "$ 300", "$ 300", "$ 300");
    // Only nine characters, yet a record, because more text follows it. The short rows at the end
    // of this list have nothing after them.
    QTest::newRow("no figures at all") << "10000009,\n" + others << "10000009" << O::Match
                                       << shown("$ N/A", "$ N/A", "$ N/A", "$ N/A");
    // Figures are passed on as text and not read as numbers, so the markup and the blank come
    // through unchanged.
    QTest::newRow("figures as the server wrote them")
        << QStringLiteral("10000009,1200.50,<b>x</b>,9 999\n") << "10000009" << O::Match
        << shown("$ 1200.50", "$ <b>x</b>", "$ 9 999", "$ 9 999");
    QTest::newRow("first of two records for one id") << "1200,1,1,1,1\n1200,2,2,2,2\n" + others << "1200"
                                                     << O::Match << shown("$ 1", "$ 1", "$ 1", "$ 1");
    QTest::newRow("no record for the id") << others << "1200" << O::NoMatch << none;
    QTest::newRow("id compared as text") << "01200,15,300,4500,98000\n" + others << "1200" << O::NoMatch << none;
    QTest::newRow("id is a prefix only") << "12000,15,300,4500,98000\n" + others << "1200" << O::NoMatch << none;
    // The id is empty and so is the text before the first comma, yet the two must not match.
    QTest::newRow("country row matches nothing") << ",15,300,4500,98000\n" + others << "" << O::NoMatch << none;
    QTest::newRow("empty file") << "" << "1200" << O::NoMatch << none;

    QTest::newRow("record without comma") << "no comma in this one\n1200,15,300,4500,98000\n" << "1200"
                                          << O::BadRecord << none;
    QTest::newRow("bad record after the match is not reached")
        << "1200,15,300,4500,98000\nno comma in this one\n" << "1200" << O::Match << full;
    QTest::newRow("long text without line feed or comma")
        << QString(100000, QLatin1Char('9')) << "1200" << O::BadRecord << none;
    // The length is given because the bytes include a zero, at which fromLatin1 would otherwise
    // stop. There is no comma among them, and the good record that follows does not make up for
    // that.
    QTest::newRow("control characters") << QString::fromLatin1("\x01\x02\x7f\xff\x00\x1a\x1b\x1c\x1d\x1e\x1f\t", 12) + "\n"
                                        + others << "1200" << O::BadRecord << none;
    // With no match to stop it, the search gets as far as the bad line, and the outcome is then
    // BadRecord and not NoMatch.
    QTest::newRow("bad record with no match") << others + "no comma in this one\n" << "1200" << O::BadRecord
                                              << none;

    // What the program stores: the server text followed by CR LF.
    QTest::newRow("stored with CR LF") << others + "1200,15,300,4500,98000\n\r\n" << "1200" << O::Match << full;
    QTest::newRow("server wrote CR LF lines") << "10000001,1,2,3,4\r\n1200,15,300,4500,98000\r\n\r\n" << "1200"
                                              << O::Match << full;
    QTest::newRow("lone CR ends a line") << "10000001,1,2,3,4\r1200,15,300,4500,98000\r" << "1200" << O::Match
                                         << full;
    QTest::newRow("unterminated last record") << others + "1200,15,300,4500,98000" << "1200" << O::Match << full;
    QTest::newRow("empty records are skipped") << "\n\n\n" + others + "\n\n1200,15,300,4500,98000\n\n" << "1200"
                                               << O::Match << full;
    // Line ends alone hold no record, but nothing bad either.
    QTest::newRow("only line ends") << "\n\n\r\n\r\r\n\n\n\n\n\n\n\n\n\n\n\n\n\n" << "1200" << O::NoMatch << none;
    // Twelve characters or fewer left on a line are a fragment, even with a comma.
    QTest::newRow("short rest is a fragment") << others + "12,1,2,3,4\n" << "12" << O::NoMatch << none;
    QTest::newRow("short line without comma is a fragment") << others + "garbage\n" << "1200" << O::NoMatch << none;
}

void TestYtd::findRecord()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(YtdLookup::Outcome, outcome);
    QFETCH(YtdValues, values);

    const YtdLookup found = FindYtdRecord(text, id);
    QCOMPARE(found.outcome, outcome);
    // In the other rows the values column is only filler.
    if (outcome == YtdLookup::Outcome::Match)
        QCOMPARE(found.values, values);
}

void TestYtd::fetchFromService()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture service;   // the demo site
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, service.baseUrl());

    YearToDate ytd(m_data->path());
    QCOMPARE(ytd.state(), YtdState::NotDownloaded);
    QVERIFY(!ytd.isDownloaded());
    QVERIFY(ytd.FetchYtdTotals(server));
    QCOMPARE(ytd.state(), YtdState::Downloaded);
    QVERIFY(ytd.isDownloaded());

    // The source tree's copy of the demo site gives the expected bytes. The stored file has to
    // equal them plus the CR LF that the program adds.
    const QByteArray served = readFile(QStringLiteral(ALVORA_SOURCE_DIR "/service/site/53rv3r/ytdt.dat"));
    QVERIFY(!served.isEmpty());
    QCOMPARE(readFile(ytd.filePath()), served + "\r\n");

    // The demo site's first organization, whose today figure is empty.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Lit);
    QCOMPARE(ytd.values(), shown("$ N/A", "$ 1482", "$ 19463.19", "$ 135835"));
    QCOMPARE(ytd.state(), YtdState::Downloaded);
}

// The figures of the whole register, larger than any answer the program
// holds in memory: they go to disk as they come, and every organization in
// them lights.
void TestYtd::registerSizeFiguresLight()
{
    QSKIP_IF_NO_SERVICE();
    // Starts without figures and writes them straight into the site folder below. Passing them to
    // startSite would first put all 70 MB into this process's memory.
    QVERIFY(startSite(std::nullopt));
    const qint64 size = 70 * 1000 * 1000;
    // Guards the test itself: with an in-memory limit above 70,000,000 bytes the download would no
    // longer show that the figures are streamed.
    QVERIFY(size > Net::FetchService::MaxBodyBytes);
    const QString lastId = WriteRegisterFigures(m_site->filePath(QStringLiteral("53rv3r/ytdt.dat")), size);
    QVERIFY(!lastId.isEmpty());

    YearToDate ytd(m_data->path());
    // Has to come after startSite, which makes a new fetcher.
    m_fetch->setTimeoutMs(TransferChannel::Inet1, 60000);
    // Read once the large file is written, so that only what the download adds is counted. The 32
    // MiB allowed are less than half the size of the figures, so holding them whole would fail.
    const qint64 before = PeakResidentBytes();
    QVERIFY(ytd.FetchYtdTotals(*m_server));
    const qint64 grown = PeakResidentBytes() - before;
    QVERIFY2(grown < 32 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
    QCOMPARE(ytd.state(), YtdState::Downloaded);
    QCOMPARE(QFileInfo(ytd.filePath()).size(), QFileInfo(m_site->filePath(QStringLiteral("53rv3r/ytdt.dat"))).size() + 2);

    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Lit);
    QCOMPARE(ytd.values(), shown("$ 77", "$ 1366", "$ 14512.25", "$ 99991"));
    QCOMPARE(ytd.ShowYtdForSelection(lastId), YtdIndicator::Lit);
    // An id that is not there makes the search read to the end, so the state staying Downloaded
    // also shows that no record on the way was taken for a bad one.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("99999999")), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::Downloaded);
}

void TestYtd::streamedAnswerIsWholeOrNothing_data()
{
    QTest::addColumn<QByteArray>("reply");   // the raw HTTP reply of the server
    QTest::addColumn<bool>("written");
    const QByteArray figures = "10000001,1,2,3,4\n10000002,5,6,7,8\n";
    QTest::newRow("whole") << httpReply("200 OK", figures) << true;
    // The header announces 5000 bytes, but only the 34 bytes of figures follow.
    QTest::newRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + figures) << false;
    QTest::newRow("error status") << httpReply("500 Internal Server Error", figures) << false;
    // A status of 200 is not enough: the body starts with <, so it is refused as a page.
    QTest::newRow("error page") << httpReply("200 OK", "<html>" + figures + "</html>") << false;
    QTest::newRow("empty") << httpReply("200 OK", QByteArray()) << false;
}

// What is streamed takes the place of "ytd.dat" only when it is whole and
// accepted; nothing half-written, nor a temporary file, stays behind.
void TestYtd::streamedAnswerIsWholeOrNothing()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, written);
    // Gives the same reply whatever is asked.
    RawHttpServer server([reply](const QByteArray &) { return reply; });
    QVERIFY(server.listen());
    Net::FetchService fetch;
    ServerConnection connection(fetch, server.url(QString()));

    YearToDate ytd(m_data->path());
    QCOMPARE(ytd.FetchYtdTotals(connection), written);
    QCOMPARE(ytd.state(), written ? YtdState::Downloaded : YtdState::NotDownloaded);
    QCOMPARE(QDir(m_data->path()).entryList(QDir::Files | QDir::Hidden),
             written ? QStringList{QString::fromLatin1(YtdFileName)} : QStringList());
    // The body is what follows the first blank line of the raw reply.
    if (written)
        QCOMPARE(readFile(ytd.filePath()), reply.mid(reply.indexOf("\r\n\r\n") + 4) + "\r\n");
}

// Whether a short line counts as a record depends on the text after it, so a reader must not take
// the end of a piece for the end of the file. The rows put short, bad and differently ended lines
// at that spot.
void TestYtd::lookupAcrossReadPieces_data()
{
    QTest::addColumn<QByteArray>("text");   // what follows the padding
    QTest::addColumn<QString>("id");
    QTest::newRow("match") << QByteArray("1200,15,300,4500,98000\n") << "1200";
    QTest::newRow("short record, then more") << QByteArray("12,1,2,3,4\n10000001,1,2,3,4\n") << "12";
    QTest::newRow("short record at the end") << QByteArray("12,1,2,3,4\n") << "12";
    QTest::newRow("bad record") << QByteArray("no comma in this one\n1200,1,2,3,4\n") << "1200";
    QTest::newRow("short bad record at the end") << QByteArray("garbage\n") << "1200";
    QTest::newRow("server wrote CR LF") << QByteArray("1,2\r\n1200,15,300,4500,98000\r\n") << "1200";
    QTest::newRow("lone CR, short line") << QByteArray("\r12,1,2,3,4\r1200,1,2,3,4\n") << "12";
}

// A lookup reads the file a piece at a time: whatever stands where two
// pieces meet is judged as in the whole text.
void TestYtd::lookupAcrossReadPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, id);
    // The seam under test. If lookups came to read pieces of another size, this would have to
    // change too, or the texts would no longer lie at a seam.
    const qsizetype piece = 1024 * 1024;
    // Moves the start of the text from 16 bytes before the 1 MiB mark to 16 bytes after it, one
    // byte a round.
    for (qsizetype shift = -16; shift <= 16; ++shift) {
        QByteArray figures;
        const qsizetype padding = piece + shift;
        // Adds records of 17 bytes until 24 to 40 bytes are left for the line below.
        while (figures.size() + 40 < padding)
            figures += "90000000,1,2,3,4\n";
        // Takes up exactly what is left: with 30 bytes that is 2 for the start, 27 x's and the
        // line feed. The line has a comma and at least 24 bytes, so it is neither bad nor short.
        figures += "9," + QByteArray(padding - figures.size() - 3, 'x') + '\n';
        QCOMPARE(figures.size(), padding);
        figures += text;
        // figures is captured by reference, so it has to be complete by now and stay unchanged
        // while the server can answer.
        RawHttpServer server([&figures](const QByteArray &) { return httpReply("200 OK", figures); });
        QVERIFY(server.listen());
        Net::FetchService fetch;
        ServerConnection connection(fetch, server.url(QString()));
        YearToDate ytd(m_data->path());
        QVERIFY(ytd.FetchYtdTotals(connection));

        // Judges the same bytes in one go, with the CR LF that the stored file gets.
        const YtdLookup expected = FindYtdRecord(QByteArrayView(figures + "\r\n"), id);
        const YtdIndicator shown = ytd.ShowYtdForSelection(id);
        const QString where = QStringLiteral("shift %1").arg(shift);
        // Checked both ways: lit exactly on a match, and failed exactly on a bad record. The
        // message names the shift at which it broke.
        QVERIFY2((shown == YtdIndicator::Lit) == (expected.outcome == YtdLookup::Outcome::Match), qPrintable(where));
        QVERIFY2((ytd.state() == YtdState::LookupFailed) == (expected.outcome == YtdLookup::Outcome::BadRecord),
                 qPrintable(where));
        if (expected.outcome == YtdLookup::Outcome::Match)
            QVERIFY2(ytd.values() == expected.values, qPrintable(where));
        // The next round uses the same folder and has to find it empty.
        ytd.DeleteYtdFile();
    }
}

void TestYtd::rejectedAnswerWritesNothing_data()
{
    QTest::addColumn<std::optional<QByteArray>>("figures");
    QTest::newRow("empty answer") << std::optional<QByteArray>(QByteArray());
    QTest::newRow("HTML page") << std::optional<QByteArray>("<html><body>Service Unavailable</body></html>");
    // One leading < is enough for a refusal, although the rest reads like a record.
    QTest::newRow("first character <") << std::optional<QByteArray>("<10000001,1,2,3,4\n");
    // Holds no value, so startSite leaves the file off the site; the first row serves a file of no
    // bytes instead.
    QTest::newRow("missing on the server") << std::optional<QByteArray>();
}

void TestYtd::rejectedAnswerWritesNothing()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(std::optional<QByteArray>, figures);

    YearToDate ytd(m_data->path());
    QVERIFY(startSite(figures));
    QVERIFY(!ytd.FetchYtdTotals(*m_server));
    QCOMPARE(ytd.state(), YtdState::NotDownloaded);
    QVERIFY(!QFile::exists(ytd.filePath()));

    // Every lookup then finds no file.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::LookupFailed);
}

void TestYtd::unwritableFolderWritesNothing()
{
    QSKIP_IF_NO_SERVICE();
    // A folder that does not exist cannot be written, not even by root.
    YearToDate ytd(m_data->filePath(QStringLiteral("gone/Resources")));
    QVERIFY(!download(ytd, SiteFigures));
    QCOMPARE(ytd.state(), YtdState::NotDownloaded);
    QVERIFY(!QFile::exists(ytd.filePath()));
    // The attempt does not create the missing folder either.
    QVERIFY(QDir(m_data->path()).isEmpty());
}

// Only a match replaces the values shown, and only a failed lookup moves the state away from
// Downloaded.
void TestYtd::lookupLightsAndKeepsLastValues()
{
    QSKIP_IF_NO_SERVICE();
    YearToDate ytd(m_data->path());
    QCOMPARE(ytd.indicator(), YtdIndicator::Dark);
    QVERIFY(download(ytd, SiteFigures));

    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000170")), YtdIndicator::Lit);
    QCOMPARE(ytd.indicator(), YtdIndicator::Lit);
    const YtdValues found = shown("$ 50", "$ 1470", "$ 3623.29", "$ 223764");
    QCOMPARE(ytd.values(), found);

    // No record: dark, while the state and the last values stay.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("99999999")), YtdIndicator::Dark);
    QCOMPARE(ytd.indicator(), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::Downloaded);
    QCOMPARE(ytd.values(), found);

    // A bad record behind the figures: found before it, the row lights; a
    // country row reads on to it and fails.
    QVERIFY(writeFile(ytd.filePath(), SiteFigures + "no comma in this line at all\n\r\n"));
    // This match replaces the last values with those of 10000001, so the comparison with found at
    // the end shows that the later match brought its own.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Lit);
    QCOMPARE(ytd.state(), YtdState::Downloaded);
    QCOMPARE(ytd.ShowYtdForSelection(QString()), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::LookupFailed);

    // Later matches still light; the state stays.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000170")), YtdIndicator::Lit);
    QCOMPARE(ytd.state(), YtdState::LookupFailed);
    QCOMPARE(ytd.values(), found);
}

void TestYtd::lookupFailures_data()
{
    QTest::addColumn<QByteArray>("replacement");   // what ytd.dat holds at the lookup
    QTest::addColumn<bool>("removed");

    QTest::newRow("file deleted meanwhile") << QByteArray() << true;
    // The bad line stands before the figures, so the search meets it before the id it looks for.
    QTest::newRow("record without comma") << QByteArray("no comma in this line at all\n" + SiteFigures) << false;
    // One byte over the limit and nothing but line ends. Judged by its records this would be a
    // plain miss that leaves the state alone, so the failure has to come from the size.
    QTest::newRow("file too large") << QByteArray(MaxYtdFileBytes + 1, '\n') << false;
}

void TestYtd::lookupFailures()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QByteArray, replacement);
    QFETCH(bool, removed);

    YearToDate ytd(m_data->path());
    QVERIFY(download(ytd, SiteFigures));
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000170")), YtdIndicator::Lit);
    const YtdValues found = ytd.values();

    // Removed in each row; those with a replacement then write it under the same name.
    QVERIFY(QFile::remove(ytd.filePath()));
    if (!removed)
        QVERIFY(writeFile(ytd.filePath(), replacement));
    // Asks for another id than the lookup above, one with different figures, so unchanged values
    // show that the failed lookup wrote nothing.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::LookupFailed);
    QCOMPARE(ytd.values(), found);
}

void TestYtd::leftoverFileOfEarlierRunIsNotShown()
{
    // An earlier run ended by File > Exit left its figures; this run could
    // not download any.
    YearToDate ytd(m_data->path());
    QVERIFY(writeFile(ytd.filePath(), SiteFigures + "\r\n"));
    // The file does hold a record for this id. It stays dark because this object has downloaded
    // nothing.
    QCOMPARE(ytd.ShowYtdForSelection(QStringLiteral("10000001")), YtdIndicator::Dark);
    QCOMPARE(ytd.state(), YtdState::LookupFailed);

    // The lookup above has set the state to LookupFailed, and the file is now deleted. Without any
    // lookup it would be kept, as the first row of deleteAtClose_data expects.
    ytd.DeleteYtdFile();
    QVERIFY(!QFile::exists(ytd.filePath()));
}

// What counts is what this object did, not whether a file is there: in the first row it neither
// downloads nor looks up, so the file from before stays.
void TestYtd::deleteAtClose_data()
{
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<bool>("lookUp");
    QTest::addColumn<bool>("fileRemains");

    QTest::newRow("nothing downloaded") << false << false << true;
    QTest::newRow("downloaded") << true << false << false;
    QTest::newRow("downloaded and looked up") << true << true << false;
}

void TestYtd::deleteAtClose()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, downloaded);
    QFETCH(bool, lookUp);
    QFETCH(bool, fileRemains);

    YearToDate ytd(m_data->path());
    if (downloaded)
        QVERIFY(download(ytd, SiteFigures));
    else
        QVERIFY(writeFile(ytd.filePath(), SiteFigures + "\r\n"));   // an earlier run's
    // The result does not matter here; the lookup only has to have happened before the deletion.
    if (lookUp)
        ytd.ShowYtdForSelection(QStringLiteral("10000001"));

    ytd.DeleteYtdFile();
    QCOMPARE(QFile::exists(ytd.filePath()), fileRemains);
    // A file already gone is no error.
    ytd.DeleteYtdFile();
    QCOMPARE(QFile::exists(ytd.filePath()), fileRemains);
}

// Qt's network classes need an application object, which this main creates without a GUI.
QTEST_GUILESS_MAIN(TestYtd)
#include "tst_ytd.moc"
