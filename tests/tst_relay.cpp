// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/relay.h"
#include "core/config.h"
#include "core/scrambler.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include "servicefixture.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <QTemporaryDir>
#include <QDateTime>
#include <QtTest>

namespace {

using SiteFiles = QMap<QString, QByteArray>;

// A site folder of its own for a test: the files given, nothing else.
bool writeSite(const QString &root, const SiteFiles &files)
{
    // The keys are paths relative to the root. The first file that cannot be opened or fully
    // written ends the loop with false, and files written before it stay in the folder.
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        // Opening a file does not create its folder, and keys such as "53rv3r/ctact.dat" lie in
        // one.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

QStringList outboxFiles(const QString &outbox)
{
    // The filter leaves out ledger.txt, which the service writes to the same folder, so the count
    // is that of stored messages alone.
    return QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing ledger or message shows up in the
    // caller's comparison.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Header block and body of a stored message.
struct StoredMail
{
    // Keyed by the name exactly as written, so lookups are case-sensitive, and a repeated header
    // would keep only its last value.
    QMap<QByteArray, QByteArray> headers;
    // Everything after the blank line, including the line end that closes the message.
    QByteArray body;
};

StoredMail parseMail(const QByteArray &bytes)
{
    StoredMail mail;
    // The first empty line ends the headers. Without one the mail is returned empty, and the
    // header comparisons in the caller fail.
    const qsizetype split = bytes.indexOf("\r\n\r\n");
    if (split < 0)
        return mail;
    for (const QByteArray &line : bytes.left(split).split('\n')) {
        // Splitting at LF leaves a CR on each header line but the last, whose line end begins the
        // separator and was cut off with it.
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        // Only the first colon separates, so the colons in the time of a Date header stay in the
        // value.
        const qsizetype colon = trimmed.indexOf(':');
        if (colon > 0)
            mail.headers.insert(trimmed.left(colon), trimmed.mid(colon + 1).trimmed());
    }
    // Skips the four bytes of the two line ends.
    mail.body = bytes.mid(split + 4);
    return mail;
}

QString scrambledForService(const QString &text)
{
    // Uses the default transmission key, which the service must share to read the text.
    // ledgerUsesServiceKey() sets other keys and therefore scrambles for itself.
    QString code = text;
    Scramble(code, AppConfig::defaults().transmissionKey, ScrambleEncode);
    return code;
}

} // namespace

// Covers the relay from the text rules up to the running service. The first tests call pure
// functions on fixed strings; from relayedMessageArrivesIntact() on, each test or row starts a
// service of its own, fetches over HTTP and, where mail matters, looks into a temporary outbox.
// Tests run in the order of declaration, and a function ending in _data supplies the rows of the
// one it is named after.
class TestRelay final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void parseRelayAddress_data();
    void parseRelayAddress();
    void encodeRelayValue_data();
    void encodeRelayValue();
    void relayUrlPiecesInOrder();
    void findOrgContact_data();
    void findOrgContact();
    void decideContactAction_data();
    void decideContactAction();
    void messageTexts();

    void relayedMessageArrivesIntact_data();
    void relayedMessageArrivesIntact();
    void relayAddressUnavailable_data();
    void relayAddressUnavailable();
    void relayNotAcknowledging_data();
    void relayNotAcknowledging();
    void checkoutNoticeBecomesLedgerLine_data();
    void checkoutNoticeBecomesLedgerLine();
    void ledgerUsesServiceKey_data();
    void ledgerUsesServiceKey();
    void otherMessagesStayOutOfLedger();
    void latin1QueryStoredAsUtf8();
    void outboxFailureIsNoThanks();
    void requestLineLimitOfTheService_data();
    void requestLineLimitOfTheService();
    void contactListFromService();
    void paymentPageShowsRequestEscaped();
};

void TestRelay::init()
{
}

void TestRelay::parseRelayAddress_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("relayPath");
    QTest::addColumn<QString>("recipient");
    // The answer is the relay path, a comma and the recipient of notices. The path keeps its
    // question mark, because the parameters are appended directly to it.
    QTest::newRow("shipped form") << "cgi-bin/relay?,notices@alvora-service.example" << true << "cgi-bin/relay?"
                                  << "notices@alvora-service.example";
    QTest::newRow("rest after first comma") << "r.cgi?,a@b.c,more" << true << "r.cgi?" << "a@b.c,more";
    // Only the comma decides availability; an empty path before it is accepted.
    QTest::newRow("empty relay path") << ",a@b.c" << true << "" << "a@b.c";
    QTest::newRow("no comma") << "cgi-bin/relay?" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
    // The page contains a comma and would otherwise split into two plausible halves, so markup has
    // to be refused before splitting.
    QTest::newRow("html page") << "<html>cgi-bin/relay?,a@b.c</html>" << false << "" << "";
}

void TestRelay::parseRelayAddress()
{
    QFETCH(QString, answer);
    QFETCH(bool, available);
    QFETCH(QString, relayPath);
    QFETCH(QString, recipient);
    const RelayAddress address = ParseRelayAddress(answer);
    QCOMPARE(address.available, available);
    QCOMPARE(address.relayPath, relayPath);
    QCOMPARE(address.noticeRecipient, recipient);
}

void TestRelay::encodeRelayValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    // A bare ampersand or equals sign would end the value early in the query, so the subject would
    // arrive as "Fish ".
    QTest::newRow("ampersand and equals") << "Fish & Chips = 2" << "Fish%20%26%20Chips%20%3D%202";
    // The service reads a plus sign as a blank, as latin1QueryStoredAsUtf8() shows, so an
    // unencoded "1+1" would arrive as "1 1".
    QTest::newRow("plus") << "1+1" << "1%2B1";
    QTest::newRow("line breaks") << "one\r\ntwo" << "one%0D%0Atwo";
    QTest::newRow("unreserved kept") << "a-b_c.d~e09" << "a-b_c.d~e09";
    QTest::newRow("at sign and percent") << "a@b.c 100%" << "a%40b.c%20100%25";
    // Each byte of the UTF-8 form is escaped on its own: two for the accented letter, three for
    // the euro sign.
    QTest::newRow("utf-8") << QString::fromUtf8("Jos\u00e9 \u20ac") << "Jos%C3%A9%20%E2%82%AC";
    QTest::newRow("empty") << "" << "";
}

void TestRelay::encodeRelayValue()
{
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeRelayValue(value), encoded);
}

void TestRelay::relayUrlPiecesInOrder()
{
    // The base address ends in a slash and the path in a question mark, so the pieces are joined
    // without adding either. The body goes last, under an empty parameter name, which is why "&="
    // comes before it. The values are encoded here, so callers pass plain text.
    QCOMPARE(BuildRelayUrl(QStringLiteral("http://host/"), QStringLiteral("cgi-bin/relay?"), QStringLiteral("a@b.c"),
                           QStringLiteral("x@y.z"), QStringLiteral("S&S"), QStringLiteral("b=1")),
             QStringLiteral("http://host/cgi-bin/relay?email=a%40b.c&recipient=x%40y.z&subject=S%26S&=b%3D1"));
}

void TestRelay::findOrgContact_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("web");
    // After the marker line, each record is an id, a colon, the contact, a semicolon and the web
    // address.
    const QString list = QStringLiteral("VARNO\n10000001:info@a.org;https://a.org/\n10000023:https://b.org/write;"
                                        "https://b.org/\n10000057:c@c.org;none\n");
    // The statuses travel through the table as int, so the enum needs no metatype declaration; the
    // test casts the result likewise.
    const int found = int(OrgContact::Status::Found);
    const int notListed = int(OrgContact::Status::NotListed);
    const int unavailable = int(OrgContact::Status::ListUnavailable);
    QTest::newRow("first record") << list << "10000001" << found << "info@a.org" << "https://a.org/";
    // The contact has a colon of its own, so only the first one in the record may end the id.
    QTest::newRow("web page contact") << list << "10000023" << found << "https://b.org/write" << "https://b.org/";
    QTest::newRow("last record") << list << "10000057" << found << "c@c.org" << "none";
    QTest::newRow("not listed") << list << "10000099" << notListed << "" << "";
    // The id must match up to the colon; a plain search for the text would find 10000001 here.
    QTest::newRow("prefix of an id is no match") << list << "1000000" << notListed << "" << "";
    QTest::newRow("last record without line end") << "VARNO\n5:e@e.org;https://e.org" << "5" << found << "e@e.org"
                                                   << "https://e.org";
    // Record 5 has no semicolon. The search stops there, so record 6 is not found although its own
    // line is complete.
    QTest::newRow("record cut short ends the list") << "VARNO\n5:e@e.org\n6:f@f.org;w\n" << "6" << notListed << ""
                                                    << "";
    QTest::newRow("marker only") << "VARNO\n" << "5" << notListed << "" << "";
    // Without the marker the text is not taken for a contact list at all, even though it holds a
    // matching record. That keeps an error page apart from a list that lacks the id.
    QTest::newRow("no marker") << "5:e@e.org;w\n" << "5" << unavailable << "" << "";
    QTest::newRow("empty answer") << "" << "5" << unavailable << "" << "";
}

void TestRelay::findOrgContact()
{
    QFETCH(QString, list);
    QFETCH(QString, id);
    QFETCH(int, status);
    QFETCH(QString, contact);
    QFETCH(QString, web);
    const OrgContact found = FindOrgContact(list, id);
    QCOMPARE(int(found.status), status);
    QCOMPARE(found.contact, contact);
    QCOMPARE(found.webAddress, web);
}

void TestRelay::decideContactAction_data()
{
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    // The web page is decided before the user's details are looked at, so empty name and e-mail do
    // not matter.
    QTest::newRow("web page first") << "http://b.org/write" << "" << "" << int(ContactAction::ShowPage);
    // The scheme is compared case-sensitively; in upper case the contact falls through to the
    // rules for mail.
    QTest::newRow("upper-case scheme is an address") << "HTTP://b.org" << "me@x.org" << "Ann Lee"
                                                     << int(ContactAction::OpenComposer);
    QTest::newRow("no e-mail") << "info@a.org" << "" << "Ann Lee" << int(ContactAction::AskContactDetails);
    QTest::newRow("no name") << "info@a.org" << "me@x.org" << "" << int(ContactAction::AskContactDetails);
    QTest::newRow("composer") << "info@a.org" << "me@x.org" << "Ann Lee" << int(ContactAction::OpenComposer);
    // An empty contact does not block the composer; only the user's own details are required.
    QTest::newRow("composer without recipient") << "" << "me@x.org" << "Ann Lee" << int(ContactAction::OpenComposer);
}

void TestRelay::decideContactAction()
{
    QFETCH(QString, contact);
    QFETCH(QString, email);
    QFETCH(QString, name);
    QFETCH(int, action);
    QCOMPARE(int(DecideContactAction(contact, email, name)), action);
}

void TestRelay::messageTexts()
{
    // These texts are compared to the character, with the full stop added after the message and
    // the blank that begins the next line.
    QCOMPARE(ComposerRelayBody(QStringLiteral("Hello"), QStringLiteral("http://s/")),
             QStringLiteral("Hello.\r\n This message was sent courtesy of Alvora http://s/"));
    QCOMPARE(TellAFriendSubject(QStringLiteral("Bob")), QStringLiteral("Bob Check this out - Alvora"));
    // The server address must end in a slash, since "downloads/alvora1.zip" is attached without
    // one.
    QCOMPARE(TellAFriendBody(QStringLiteral("Bob"), QStringLiteral("Ann Lee"), QStringLiteral("ann@x.org"),
                             QStringLiteral("http://s/")),
             QStringLiteral("Dear Bob I'm using Alvora for all my charity donations. I believe it will be useful for "
                            "you too. You can download it for FREE at http://s/downloads/alvora1.zip \r\n"
                            "Best Regards, Ann Lee \r\nann@x.org"));
}

void TestRelay::relayedMessageArrivesIntact_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("storedSubject");
    QTest::addColumn<QByteArray>("storedBody");
    QTest::addColumn<QByteArray>("transferEncoding");
    // The bare LF after "line two" is stored as CR LF, and a final CR LF is added. The subject is
    // plain ASCII and stays as typed.
    QTest::newRow("ampersand and line breaks")
        << "Fish & Chips = 2+2?" << "Dear friends,\r\nline two\nline three & more"
        << QByteArray("Fish & Chips = 2+2?") << QByteArray("Dear friends,\r\nline two\r\nline three & more\r\n")
        << QByteArray("8bit");
    // Text outside ASCII makes the subject a base64 encoded word, while the body stays 8-bit
    // UTF-8. The expected body literal is split before its last "e" because that letter is a
    // hexadecimal digit and would be read as part of the escape.
    QTest::newRow("utf-8 subject as encoded word")
        << QString::fromUtf8("Caf\u00e9") << QString::fromUtf8("Gr\u00fc\u00dfe")
        << QByteArray("=?UTF-8?B?Q2Fmw6k=?=") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n") << QByteArray("8bit");
    // The line break is encoded along with the rest of the subject, so no raw CR LF reaches the
    // header block. The test also checks that no Bcc header exists.
    QTest::newRow("line break in subject cannot add a header")
        << "Hi\r\nBcc: x@evil.example" << "Body"
        << QByteArray("=?UTF-8?B?SGkNCkJjYzogeEBldmlsLmV4YW1wbGU=?=") << QByteArray("Body\r\n") << QByteArray("8bit");
    // A notice of many donations is one line longer than mail allows.
    const QString longLine = QStringLiteral("x=").repeated(600);
    // "x=" repeated 600 times gives a line of 1200 characters, over the 998 that mail allows. It
    // also covers the two characters that need care in quoted-printable: the equals sign and a
    // blank at the end of a line.
    QTest::newRow("long line goes quoted-printable")
        << "Long" << longLine + QStringLiteral("\r\nend ") << QByteArray("Long") << (longLine + "\r\nend \r\n").toLatin1()
        << QByteArray("quoted-printable");
}

void TestRelay::relayedMessageArrivesIntact()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, storedSubject);
    QFETCH(QByteArray, storedBody);
    QFETCH(QByteArray, transferEncoding);

    // Declared before the service, so the folder is destroyed after it.
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--outbox"), outbox.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    // The connection is built on this object, so it has to be declared first and outlive the
    // connection.
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());

    const RelayAddress relay = FetchRelayAddress(server);
    QVERIFY(relay.available);
    QCOMPARE(relay.relayPath, QStringLiteral("cgi-bin/relay?"));
    const RelayReply reply = SendRelayMessage(server, relay.relayPath, QStringLiteral("ann@x.org"),
                                              QStringLiteral("info@a.org"), subject, body);
    QVERIFY2(reply.acknowledged, qPrintable(reply.text));

    const QStringList files = outboxFiles(outbox.path());
    // QCOMPARE leaves the function on failure, so first() below is reached only with exactly one
    // file.
    QCOMPARE(files.size(), 1);
    const QByteArray bytes = readAll(QDir(outbox.path()).filePath(files.first()));
    const StoredMail mail = parseMail(bytes);
    QCOMPARE(mail.headers.value("From"), QByteArray("ann@x.org"));
    QCOMPARE(mail.headers.value("To"), QByteArray("info@a.org"));
    QCOMPARE(mail.headers.value("Subject"), storedSubject);
    QCOMPARE(mail.headers.value("MIME-Version"), QByteArray("1.0"));
    QCOMPARE(mail.headers.value("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
    QVERIFY(mail.headers.value("Message-ID").startsWith('<'));
    QVERIFY(QDateTime::fromString(QString::fromLatin1(mail.headers.value("Date")), Qt::RFC2822Date).isValid());
    QVERIFY(!mail.headers.contains("Bcc"));
    QCOMPARE(mail.headers.value("Content-Transfer-Encoding"), transferEncoding);
    if (transferEncoding == "quoted-printable") {
        // Splitting at LF leaves the CR on the line: 76 characters, the limit for
        // quoted-printable, plus one.
        for (const QByteArray &line : mail.body.split('\n'))
            QVERIFY(line.size() <= 77);
        // Soft line breaks have to go before the escapes are decoded, since their equals sign
        // would otherwise be taken for the start of an escape. The rest has the form of percent
        // encoding with "=" in place of "%", so Qt's decoder serves for it.
        QByteArray decoded = mail.body;
        decoded.replace("=\r\n", "");
        QCOMPARE(QByteArray::fromPercentEncoding(decoded, '='), storedBody);
    } else {
        QCOMPARE(mail.body, storedBody);
    }
    // Only whole files: no temporary file is left beside the message.
    QCOMPARE(QDir(outbox.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestRelay::relayAddressUnavailable_data()
{
    QTest::addColumn<SiteFiles>("site");
    // The site exists and serves another file, so this row is about a missing file and not about a
    // service that cannot be reached.
    QTest::newRow("no relay address file") << SiteFiles{{QStringLiteral("53rv3r/status.txt"), "server ok"}};
    QTest::newRow("no comma") << SiteFiles{{QStringLiteral("53rv3r/ctact.dat"), "cgi-bin/relay?"}};
    QTest::newRow("empty file") << SiteFiles{{QStringLiteral("53rv3r/ctact.dat"), ""}};
}

void TestRelay::relayAddressUnavailable()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(SiteFiles, site);
    QTemporaryDir root;
    // The order matters: the files are written only if the temporary folder could be made.
    QVERIFY(root.isValid() && writeSite(root.path(), site));
    ServiceFixture svc(root.path());
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    QVERIFY(!FetchRelayAddress(server).available);
}

void TestRelay::relayNotAcknowledging_data()
{
    QTest::addColumn<SiteFiles>("site");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // All rows share a site with a usable relay address, so a refusal comes from the message or
    // the stopped service and not from the lookup before it.
    const SiteFiles relaySite{{QStringLiteral("53rv3r/ctact.dat"), "cgi-bin/relay?,n@s.org"}};
    QTest::newRow("empty recipient") << relaySite << "a@b.org" << "" << "S" << "B";
    QTest::newRow("empty subject") << relaySite << "a@b.org" << "c@d.org" << "" << "B";
    QTest::newRow("empty body") << relaySite << "a@b.org" << "c@d.org" << "S" << "";
    // The service requires a sender that looks like an address; a bare word is refused.
    QTest::newRow("sender not an address") << relaySite << "nobody" << "c@d.org" << "S" << "B";
    // Encoding carries the line break intact to the service, which must refuse it, as a recipient
    // goes into a header.
    QTest::newRow("line break in recipient") << relaySite << "a@b.org" << "c@d.org\r\nBcc: e@f.org" << "S" << "B";
    // A GET carries the message: the service takes request lines of 8 KiB.
    QTest::newRow("longer than the service takes") << relaySite << "a@b.org" << "c@d.org" << "S"
                                                   << QString(9000, QLatin1Char('&'));
    // Gone between the relay address and the message: an empty reply.
    QTest::newRow("service gone") << relaySite << "a@b.org" << "c@d.org" << "S" << "B";
}

void TestRelay::relayNotAcknowledging()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(SiteFiles, site);
    QFETCH(QString, sender);
    QFETCH(QString, recipient);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QTemporaryDir root;
    QTemporaryDir outbox;
    QVERIFY(root.isValid() && outbox.isValid() && writeSite(root.path(), site));
    ServiceFixture svc(root.path(), {QStringLiteral("--outbox"), outbox.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());

    const RelayAddress relay = FetchRelayAddress(server);
    QVERIFY(relay.available);
    // The row is recognised by its tag, so renaming it in the table means changing it here. The
    // stop has to come after the address was fetched, or the test would end at the check above.
    if (QByteArray(QTest::currentDataTag()) == "service gone")
        svc.stop();
    const RelayReply reply = SendRelayMessage(server, relay.relayPath, sender, recipient, subject, body);
    QVERIFY(!reply.acknowledged);
    QVERIFY(!reply.text.contains(QLatin1String("Thank You")));
    // A refused message must leave nothing in the outbox, besides not being thanked for.
    QVERIFY(outboxFiles(outbox.path()).isEmpty());
}

void TestRelay::checkoutNoticeBecomesLedgerLine_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("expectedTail");
    // A donation takes six fields and the ranking digit comes last: 2 x 6 + 1 = 13 fields give two
    // donations. The leading comma separates the records from the scrambled contact in front of
    // them.
    QTest::newRow("two donations, no ranking")
        << ",17,25.00,Pool,Anonymous,0,1,230,10.00,Stand-alone,Smith Family,1,0,0"
        << R"(donations=2 ["17,25.00,Pool,Anonymous,0,1" "230,10.00,Stand-alone,Smith Family,1,0"] ranking=0)";
    // With ranking 1 the scrambled business name follows as a further field, and the ledger shows
    // it in readable form.
    QTest::newRow("ranking name")
        << ",17,25.00,Pool,Anonymous,0,1,1," + scrambledForService(QStringLiteral("The Lees"))
        << R"(donations=1 ["17,25.00,Pool,Anonymous,0,1"] ranking=1 ranking-name="The Lees")";
    QTest::newRow("ranking without name") << ",17,25.00,Pool,Anonymous,0,1,1"
                                          << R"(donations=1 ["17,25.00,Pool,Anonymous,0,1"] ranking=1)";
    // The comma in the name makes eight fields where one donation and the digit need seven. The
    // records can then not be split reliably, so the count becomes "?" and the text is kept in one
    // piece.
    QTest::newRow("from text with a comma kept whole")
        << ",17,25.00,Pool,Lee, Ann,0,1,0" << R"(donations=? ["17,25.00,Pool,Lee, Ann,0,1"] ranking=0)";
}

void TestRelay::checkoutNoticeBecomesLedgerLine()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, records);
    QFETCH(QString, expectedTail);
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--outbox"), outbox.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());

    // The identity is sent twice, as the subject and at the start of the body before the slash; a
    // notice needs both.
    const QString id = QStringLiteral("45015.5-7-200415E");
    // The seven contact fields are scrambled as one text. The result is hexadecimal, so their
    // commas cannot be mistaken for those between the records.
    const QString contact = scrambledForService(
        QString::fromUtf8("Ann Lee,1 Main St,Springfield,IL,62701,United States,ann@x.org"));
    const RelayAddress relay = FetchRelayAddress(server);
    QVERIFY(relay.available);
    // The notice goes to the recipient named in the relay answer, so the service's file decides it
    // and the program does not.
    const RelayReply reply = SendRelayMessage(server, relay.relayPath, AppConfig::defaults().serviceMailbox,
                                              relay.noticeRecipient, id, id + QLatin1Char('/') + contact + records);
    QVERIFY2(reply.acknowledged, qPrintable(reply.text));

    const QByteArray ledger = readAll(QDir(outbox.path()).filePath(QStringLiteral("ledger.txt")));
    // One notice gives one line, with its line end in place so that the next could follow.
    QCOMPARE(ledger.count('\n'), 1);
    QVERIFY(ledger.endsWith('\n'));
    const QString line = QString::fromUtf8(ledger).trimmed();
    // Matched inside the line because other text comes before the id. The blanks at both ends make
    // sure that whole fields are compared.
    QVERIFY2(line.contains(QStringLiteral(" id=45015.5-7-200415E name=\"Ann Lee\" address=\"1 Main St\" "
                                          "city=\"Springfield\" state=\"IL\" postal-code=\"62701\" "
                                          "country=\"United States\" email=\"ann@x.org\" ")),
             qPrintable(line));
    QVERIFY2(line.endsWith(expectedTail), qPrintable(line));
    // The ledger line comes in addition to the stored message and does not replace it.
    QCOMPARE(outboxFiles(outbox.path()).size(), 1);
}

void TestRelay::ledgerUsesServiceKey_data()
{
    QTest::addColumn<QString>("serviceKey");
    QTest::addColumn<QString>("programKey");
    QTest::addColumn<bool>("readable");
    // Both sides use a key other than the default, which shows that the service really takes the
    // key from its option.
    QTest::newRow("same key") << "Zx8!Zx8!Zx8!Zx8!" << "Zx8!Zx8!Zx8!Zx8!" << true;
    // With different keys the contact cannot be read, yet the notice is still acknowledged and
    // entered in the ledger.
    QTest::newRow("other key") << "Zx8!Zx8!Zx8!Zx8!" << AppConfig::defaults().transmissionKey << false;
}

void TestRelay::ledgerUsesServiceKey()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, serviceKey);
    QFETCH(QString, programKey);
    QFETCH(bool, readable);
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"),
                       {QStringLiteral("--outbox"), outbox.path(), QStringLiteral("--transmission-key"), serviceKey});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());

    QString contact = QStringLiteral("Ann Lee,1 Main St,Springfield,IL,62701,United States,ann@x.org");
    // Scrambled here with the row's key, since the helper above is tied to the default one.
    QVERIFY(Scramble(contact, programKey, ScrambleEncode));
    const QString id = QStringLiteral("0-1000000-2026101C");
    const RelayAddress relay = FetchRelayAddress(server);
    QVERIFY(SendRelayMessage(server, relay.relayPath, QStringLiteral("service@a.org"), relay.noticeRecipient, id,
                             id + QLatin1Char('/') + contact + QStringLiteral(",17,25.00,Pool,Anonymous,0,1,0"))
                .acknowledged);
    const QByteArray ledger = readAll(QDir(outbox.path()).filePath(QStringLiteral("ledger.txt")));
    // Whatever the key gave, the notice stays one line of text.
    QCOMPARE(ledger.count('\n'), 1);
    // The final line end is left out of the range; the check before guarantees that it exists.
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters.
    QVERIFY(std::none_of(ledger.begin(), ledger.end() - 1, [](char c) { return uchar(c) < 0x20; }));
    QCOMPARE(ledger.contains(" name=\"Ann Lee\" "), readable);
}

void TestRelay::otherMessagesStayOutOfLedger()
{
    QSKIP_IF_NO_SERVICE();
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--outbox"), outbox.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    const RelayAddress relay = FetchRelayAddress(server);
    // The body begins with the subject and a slash, just like a notice, but "Hello" does not have
    // the form of an identity.
    QVERIFY(SendRelayMessage(server, relay.relayPath, QStringLiteral("a@b.org"), QStringLiteral("c@d.org"),
                             QStringLiteral("Hello"), QStringLiteral("Hello/1,2"))
                .acknowledged);
    // An identity as subject whose body does not start with it is no notice.
    QVERIFY(SendRelayMessage(server, relay.relayPath, QStringLiteral("a@b.org"), QStringLiteral("c@d.org"),
                             QStringLiteral("1-2-200415C"), QStringLiteral("hello"))
                .acknowledged);
    // Both are ordinary mail, so both are stored, and the ledger file is not even created.
    QCOMPARE(outboxFiles(outbox.path()).size(), 2);
    QVERIFY(!QFile::exists(QDir(outbox.path()).filePath(QStringLiteral("ledger.txt"))));
}

void TestRelay::latin1QueryStoredAsUtf8()
{
    QSKIP_IF_NO_SERVICE();
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), {QStringLiteral("--outbox"), outbox.path()});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    // A client that encodes 8-bit text: the file still says UTF-8 truthfully.
    const QString answer = server.fetchUrlText(
        TransferChannel::Inet1, svc.url(QStringLiteral("cgi-bin/relay?email=a%40b.org&recipient=c%40d.org&subject=S"
                                                       "&=Jos%E9+M%FCller"))).text;
    // The address was written by hand because SendRelayMessage encodes as UTF-8 and could not
    // produce the single bytes E9 and FC.
    QVERIFY(IsRelayAcknowledgement(answer));
    const QStringList files = outboxFiles(outbox.path());
    QCOMPARE(files.size(), 1);
    // The match starts at the blank line, so it covers the whole body: each Latin-1 byte has
    // become two UTF-8 bytes and the plus sign a blank.
    QVERIFY(readAll(QDir(outbox.path()).filePath(files.first())).endsWith("\r\n\r\nJos\xc3\xa9 M\xc3\xbcller\r\n"));
}

void TestRelay::outboxFailureIsNoThanks()
{
    QSKIP_IF_NO_SERVICE();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder cannot be made below a plain file, not even by root.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    // The service must start even though its outbox cannot be created; the failure appears only
    // when a message is to be stored.
    ServiceFixture svc(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"),
                       {QStringLiteral("--outbox"), blocker + QStringLiteral("/outbox")});
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    const RelayAddress relay = FetchRelayAddress(server);
    const RelayReply reply = SendRelayMessage(server, relay.relayPath, QStringLiteral("a@b.org"),
                                              QStringLiteral("c@d.org"), QStringLiteral("S"), QStringLiteral("B"));
    QVERIFY(!reply.acknowledged);
    // The service is still running and has to say something, unlike a stopped one, whose reply is
    // empty.
    QVERIFY(!reply.text.isEmpty());
}

void TestRelay::requestLineLimitOfTheService_data()
{
    QTest::addColumn<int>("lineBytes");   // the request line, CR LF included
    QTest::addColumn<bool>("acknowledged");

    // The checkout's default limit stays below what ordinary servers take.
    QTest::newRow("the checkout's default limit") << 8000 << true;
    // The limit is inclusive: 8 x 1024 = 8192 bytes pass and 8193 do not.
    QTest::newRow("the service's 8 KiB") << 8192 << true;
    QTest::newRow("one byte past 8 KiB") << 8193 << false;
}

void TestRelay::requestLineLimitOfTheService()
{
    QFETCH(int, lineBytes);
    QFETCH(bool, acknowledged);
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    const RelayAddress relay = FetchRelayAddress(server);
    QVERIFY(relay.available);
    // Builds the request line with the same sender, recipient and subject as the message sent
    // below. These must stay in step, or the measured length is not the one sent.
    const auto line = [&](const QString &body) {
        return RelayRequestLine(server, relay.relayPath, QStringLiteral("a@b.org"), QStringLiteral("c@d.org"),
                                QStringLiteral("S"), body);
    };
    // The line with an empty body gives the fixed part, and the body fills the rest. The letter z
    // needs no encoding, so each one adds exactly one byte; an ampersand would add three.
    const QString body(lineBytes - line(QString()).size(), QLatin1Char('z'));
    QCOMPARE(line(body).size(), lineBytes);
    const RelayReply reply = SendRelayMessage(server, relay.relayPath, QStringLiteral("a@b.org"),
                                              QStringLiteral("c@d.org"), QStringLiteral("S"), body);
    QCOMPARE(reply.acknowledged, acknowledged);
}

void TestRelay::contactListFromService()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    // The id has to be in the contact list of the site that the service serves by default.
    const OrgContact found = LookupOrgContact(server, QStringLiteral("10000001"));
    QCOMPARE(int(found.status), int(OrgContact::Status::Found));
    QVERIFY(found.contact.contains(QLatin1Char('@')));
    QVERIFY(found.webAddress.startsWith(QLatin1String("http")));

    // The same lookup after the stop must fail. This shows that the list is fetched anew each time
    // and that a lost service is not reported as an id that is not listed.
    svc.stop();
    QCOMPARE(int(LookupOrgContact(server, QStringLiteral("10000001")).status),
             int(OrgContact::Status::ListUnavailable));
}

void TestRelay::paymentPageShowsRequestEscaped()
{
    QSKIP_IF_NO_SERVICE();
    ServiceFixture svc;
    QVERIFY2(svc.start(), qPrintable(svc.errorText()));
    Net::FetchService fetch;
    ServerConnection server(fetch, svc.baseUrl());
    // Fetched directly, with markup in the item name and a script as the return address. Only the
    // cancel address is built from the service's own base address.
    const QString page = server.fetchUrlText(
        TransferChannel::Inet1,
        svc.url(QStringLiteral("pay/xclick/business=pay@alvora.example&item_name=Alvora - ID Transaction: "
                               "<script>x</script>&item_number=45015.5-7-200415E&amount=109.37&no_shipping=1"
                               "&return=javascript:alert(1)&cancel_return=%1cncl.html&currency_code=USD")
                    .arg(svc.baseUrl()))).text;
    QVERIFY(page.contains(QLatin1String("<td id=\"payee\">pay@alvora.example</td>")));
    // The item name is shown in full but escaped, so the browser prints the tag and does not run
    // it.
    QVERIFY(page.contains(QLatin1String("Alvora - ID Transaction: &lt;script&gt;x&lt;/script&gt;")));
    QVERIFY(!page.contains(QLatin1String("<script>")));
    QVERIFY(page.contains(QLatin1String("<td id=\"identity\">45015.5-7-200415E</td>")));
    QVERIFY(page.contains(QLatin1String("<td id=\"amount\">109.37 USD</td>")));
    // The return address with the script scheme is not used; the link leads to the site's own
    // page.
    QVERIFY(page.contains(QLatin1String("href=\"/thank.html\"")));
    // The cancel address lies on the service itself, and the page links to it by its path alone.
    QVERIFY(page.contains(QLatin1String("href=\"/cncl.html\"")));
    QVERIFY(!page.contains(QLatin1String("javascript:")));
}

// The network code needs an application object and its event loop, but no window, so the main
// function without a GUI is used.
QTEST_GUILESS_MAIN(TestRelay)
#include "tst_relay.moc"
