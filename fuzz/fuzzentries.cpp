// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entries for every reader of text that comes from outside the program:
// server answers, data files and stored settings. Each entry must return for
// any input without a crash, a hang or undefined behaviour, and checks the
// few promises its reader's header makes about the result.
#include "fuzz/fuzzentries.h"

#include "catalogue/catalogue.h"
#include "catalogue/favorites.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/inidocument.h"
#include "core/money.h"
#include "core/textfile.h"
#include "profile/contactinfo.h"
#include "profile/ranking.h"
#include "core/scrambler.h"
#include "records/givingstatement.h"
#include "records/history.h"
#include "records/yeartodate.h"
#include "server/catalogueupdate.h"
#include "server/notices.h"
#include "server/orginfo.h"
#include "server/relay.h"
#include "session/rates.h"
#include "shell/help.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

void FuzzInvariantFailed(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz invariant failed: %s\n", file, line, what);
    std::abort();
}

namespace {

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Server answers and data files arrive as Latin-1. An input that starts with
// the UTF-16 byte order mark is taken as raw UTF-16 instead, so settings
// values (any Unicode, lone surrogates included) are reached as well.
QString textOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArray rest = bytes.mid(2);
        return QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2);
    }
    return QString::fromLatin1(bytes);
}

// Several inputs of one reader, split at NUL bytes; missing parts are empty.
template<size_t N>
std::array<QString, N> partsOf(const QByteArray &bytes)
{
    std::array<QString, N> parts;
    qsizetype from = 0;
    for (size_t i = 0; i < N; ++i) {
        const qsizetype end = i + 1 < N ? bytes.indexOf('\0', from) : -1;
        if (end < 0) {
            parts[i] = textOf(bytes.mid(from));
            break;
        }
        parts[i] = textOf(bytes.mid(from, end - from));
        from = end + 1;
    }
    return parts;
}

int fuzzCatalogue(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);

    auto store = std::make_unique<RowStore>();
    const CatalogueParseResult result = ParseCatalogue(bytes, *store);
    FUZZ_CHECK(result.rows == store->size());
    ReadCatalogueHeader(bytes);
    StartsWithCatalogueHeader(bytes);

    OrganizationModel model;
    model.reset(std::move(store));
    // A second copy behind the first, as a reload without clearing.
    auto again = std::make_unique<RowStore>();
    ParseCatalogue(bytes, *again);
    model.appendRows(std::move(again));
    FUZZ_CHECK(model.count() == 2 * result.rows);
    for (int r = 0; r < model.count(); ++r) {
        for (int c = 0; c < OrganizationModel::ColumnCount; ++c)
            (void)model.cell(r, c);
    }
    // Each jump searches the list: a few of them are enough.
    const QList<std::pair<int, QString>> countries = CountryMenuEntries(model);
    for (qsizetype i = 0; i < countries.size(); ++i) {
        const auto &[row, caption] = countries.at(i);
        FUZZ_CHECK(row >= 0 && row < model.count());
        if (i < 8)
            FUZZ_CHECK(CountryRowForCaption(model, caption) <= row);
    }
    if (size > 0) {
        const QString needle = QString::fromLatin1(bytes.left(4));
        using Kind = OrganizationModel::MatchKind;
        const int prefix = model.findMatch(needle, OrganizationModel::AnySubItem, Kind::Prefix);
        const int name = model.findMatch(needle, OrganizationModel::ColOrganization, Kind::Contains);
        model.findText(needle);
        // One press of Find finds what the two cell-by-cell searches find.
        const OrganizationModel::FindHit hit = model.findPrefixThenName(needle, false, 0);
        FUZZ_CHECK(hit.prefix == (prefix >= 0) && hit.row == (prefix >= 0 ? prefix : name));
        const int country = model.findMatch(needle, OrganizationModel::ColCountry, Kind::Prefix);
        FUZZ_CHECK(model.findPrefixThenName(needle, true, 0).row == country);
        // Favourites found at once land where each found alone lands.
        QStringList captions;
        for (int r = 0; r < model.count() && captions.size() < 4; r += 3)
            captions.append(FavoriteCaptionForRow(model, r));
        captions.append(QString::fromLatin1(bytes.left(12)));
        QList<int> oneByOne;
        for (const QString &caption : std::as_const(captions))
            oneByOne.append(FindFavoriteRow(model, caption));
        FUZZ_CHECK(FindFavoriteRows(model, captions) == oneByOne);
    }
    return 0;
}

int fuzzCountryNames(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    ParseCountryNames(bytes, ScrambleKey(WordListKey));
    // An empty key must be refused, never divided by.
    ParseCountryNames(bytes, QString());

    QString text = QString::fromLatin1(bytes);
    if (Scramble(text, ScrambleKey(WordListKey), ScrambleDecode)) {
        // What decodes encodes back to the same hexadecimal text (an odd
        // last digit stands for a whole code and comes back as two).
        QString again = text;
        FUZZ_CHECK(Scramble(again, ScrambleKey(WordListKey), ScrambleEncode));
        if (size % 2 == 0)
            FUZZ_CHECK(again.compare(QString::fromLatin1(bytes), Qt::CaseInsensitive) == 0);
    } else {
        FUZZ_CHECK(text.isEmpty());
    }
    return 0;
}

int fuzzRates(const uint8_t *data, size_t size)
{
    const QString answer = textOf(bytesOf(data, size));
    const Rates first = ParseRates(answer);
    // Read again on top of the first result, as a second load of one run.
    const Rates second = ParseRates(answer, first);
    FUZZ_CHECK(second.PoolFee == first.PoolFee && second.StandAloneFee == first.StandAloneFee);
    FUZZ_CHECK(second.CardFeeRate == first.CardFeeRate && second.ECheckFee == first.ECheckFee);
    return 0;
}

int fuzzRights(const uint8_t *data, size_t size)
{
    const auto [answer, fullName, email] = partsOf<3>(bytesOf(data, size));
    // Only the donor's own line may bar: name and address directly joined
    // before the first ",".
    if (!RightsAnswerAllows(answer, fullName, email))
        FUZZ_CHECK(answer.section(QLatin1Char(','), 0, 0) == fullName + email);
    return 0;
}

int fuzzNews(const uint8_t *data, size_t size)
{
    const auto [answer, version] = partsOf<2>(bytesOf(data, size));
    const QString notice = NoticeFromNewsAnswer(answer, version.isEmpty() ? QStringLiteral("1.0.0") : version);
    NewsKind(notice);
    NewsKind(answer);
    NewsClickFor(notice);
    NewsClickFor(answer);
    IsNewerVersionText(answer, version);

    NewsIndicator indicator;
    indicator.applyNewsAnswer(answer, QStringLiteral("1.0.0"));
    indicator.click();
    indicator.tick();
    return 0;
}

int fuzzYtd(const uint8_t *data, size_t size)
{
    const auto [fileText, id] = partsOf<2>(bytesOf(data, size));
    const YtdLookup lookup = FindYtdRecord(fileText, id);
    if (lookup.outcome == YtdLookup::Outcome::Match) {
        FUZZ_CHECK(!id.isEmpty());
        for (const QString &value : lookup.values)
            FUZZ_CHECK(value.startsWith(QLatin1String("$ ")));
    }
    // Ids as the catalogue holds them, and the empty id of a country row.
    FUZZ_CHECK(FindYtdRecord(fileText, QString()).outcome != YtdLookup::Outcome::Match);
    FindYtdRecord(fileText, QStringLiteral("00000017"));
    const YtdValues values = YtdValuesFromFields(fileText);
    for (const QString &value : values)
        FUZZ_CHECK(value.startsWith(QLatin1String("$ ")));
    return 0;
}

int fuzzContactList(const uint8_t *data, size_t size)
{
    const auto [list, id] = partsOf<2>(bytesOf(data, size));
    const OrgContact contact = FindOrgContact(list, id);
    if (contact.status == OrgContact::Status::Found)
        FUZZ_CHECK(!contact.contact.contains(QLatin1Char(';')) && !contact.webAddress.contains(QLatin1Char('\n')));
    if (!list.startsWith(QLatin1String(ContactListMarker)))
        FUZZ_CHECK(contact.status == OrgContact::Status::ListUnavailable);
    FindOrgContact(list, QStringLiteral("00000017"));
    FindOrgContact(list, QString());
    if (contact.status == OrgContact::Status::Found)
        DecideContactAction(contact.contact, QStringLiteral("a@b.c"), QStringLiteral("A B"));
    // Whatever the list holds, only a web address is ever opened.
    if (const std::optional<QUrl> web = OrganizationWebAddress(contact.webAddress)) {
        FUZZ_CHECK(web->scheme() == QLatin1String("http") || web->scheme() == QLatin1String("https"));
        FUZZ_CHECK(!web->host().isEmpty());
    }
    return 0;
}

int fuzzRelayAddress(const uint8_t *data, size_t size)
{
    const QString answer = textOf(bytesOf(data, size));
    const RelayAddress address = ParseRelayAddress(answer);
    if (address.available) {
        FUZZ_CHECK(answer.contains(QLatin1Char(',')));
        FUZZ_CHECK(!address.relayPath.contains(QLatin1Char(',')));
        // Whatever the file names, the message goes to the service's own
        // host and nowhere else.
        const QUrl url(BuildRelayUrl(QStringLiteral("http://127.0.0.1:8080/"), address.relayPath,
                                     QStringLiteral("a@b.c"), address.noticeRecipient, answer, answer));
        if (url.isValid())
            FUZZ_CHECK(url.host() == QLatin1String("127.0.0.1") && url.port() == 8080);
    }
    return 0;
}

int fuzzLastSession(const uint8_t *data, size_t size)
{
    const auto [lastSession, catalogueText, cells] = partsOf<3>(bytesOf(data, size));
    const std::optional<RecalledSession> recalled = ParseLastSession(lastSession);
    FUZZ_CHECK(recalled.has_value() == !lastSession.isEmpty());

    const QStringList organizationCells = cells.split(QLatin1Char('\n'));
    const std::optional<RecallPlan> plan = PlanRecall(lastSession, catalogueText, organizationCells);
    FUZZ_CHECK(plan.has_value() == recalled.has_value());
    if (plan) {
        FUZZ_CHECK(plan->date == recalled->date);
        FUZZ_CHECK(plan->placements.size() <= recalled->records.size());
        // The total is the exact sum of what was placed, and nothing placed
        // lands on a country heading.
        Money sum;
        for (const RecallPlacement &placement : plan->placements) {
            FUZZ_CHECK(placement.row >= 0 && placement.row < organizationCells.size());
            FUZZ_CHECK(!organizationCells.at(placement.row).isEmpty());
            const std::optional<Money> amount = Money::fromValueText(placement.record.amount);
            FUZZ_CHECK(amount.has_value());
            const std::optional<Money> next = sum.checkedAdd(*amount);
            FUZZ_CHECK(next.has_value());
            sum = *next;
        }
        FUZZ_CHECK(sum == plan->total);
    }
    if (recalled) {
        for (const RecalledRecord &record : recalled->records) {
            // Fields end at the next ",", so none holds one.
            FUZZ_CHECK(record.rowRecord().count(QLatin1Char(',')) == 5);
            if (const std::optional<QString> name = LookupCatalogueName(catalogueText, record.id))
                FUZZ_CHECK(!name->isEmpty());
        }
    }
    return 0;
}

int fuzzContactRecord(const uint8_t *data, size_t size)
{
    const QString plain = textOf(bytesOf(data, size));
    const QStringList fields = ParseContactRecord(plain);
    FUZZ_CHECK(fields.size() <= ContactFieldCount);
    for (const QString &field : fields)
        FUZZ_CHECK(!field.contains(QLatin1Char('^')));
    // What is read is written back and read again unchanged.
    QStringList padded = fields;
    while (padded.size() < ContactFieldCount)
        padded << QString();
    FUZZ_CHECK(ParseContactRecord(BuildContactRecord(fields)) == padded);
    // The stored form: scrambled with the executable-name key.
    QString stored = plain;
    if (Scramble(stored, QStringLiteral("alvora"), ScrambleDecode))
        ParseContactRecord(stored);
    CountFilledFields(fields);
    for (quint8 reason = ReasonMenu; reason <= ReasonProofOfMailing; ++reason) {
        IsContactOkEnabled(reason, fields);
        DecideContactOkAction(reason, fields);
    }
    if (!fields.isEmpty())
        HasFirstAndLastName(fields.first());
    return 0;
}

int fuzzRanking(const uint8_t *data, size_t size)
{
    const QString plain = textOf(bytesOf(data, size));
    const RankingOption option = ParseRankingText(plain);
    if (option.choice == RankingChoice::MyName)
        FUZZ_CHECK(option.businessName.isEmpty());
    // What is written back reads as the same choice.
    if (IsRankingOptionComplete(option))
        FUZZ_CHECK(ParseRankingText(BuildRankingText(option).mid(1)) == option);
    return 0;
}

int fuzzHelpAnchors(const uint8_t *data, size_t size)
{
    const QString text = textOf(bytesOf(data, size));
    // Lines as the file reader splits them: CR LF, LF or a lone CR.
    for (const QString &line : TextFile::splitLines(text)) {
        QString name;
        if (QuickHelpTopicOfLine(line, &name) == TopicLine::Topic)
            FUZZ_CHECK(!name.contains(QLatin1Char('%')));
    }
    const QString replaced = ReplacePercentEscapes(text);
    FUZZ_CHECK(!replaced.contains(QLatin1Char('%')));
    FUZZ_CHECK(replaced.size() <= text.size());
    QuickHelpTarget(replaced);
    return 0;
}

int fuzzCatalogueVersion(const uint8_t *data, size_t size)
{
    const QString text = textOf(bytesOf(data, size));
    // What goes into the download path: digits and at most one point.
    const QString number = VersionNumberText(text);
    FUZZ_CHECK(number.count(QLatin1Char('.')) <= 1);
    for (const QChar c : number)
        FUZZ_CHECK(c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
    // Any text gives a version that compares: a number or 0.
    const float version = ServerCatalogueVersion(text);
    FUZZ_CHECK(std::isfinite(version) && version >= 0);
    return 0;
}

int fuzzMoney(const uint8_t *data, size_t size)
{
    const QString text = textOf(bytesOf(data, size));
    const std::optional<Money> money = Money::fromValueText(text);
    const double value = Numbers::readValue(text);
    Numbers::isNumeric(text);
    Numbers::readWholeNumber(text);
    if (money) {
        // The exact reading and the double reading agree to double precision.
        const double exact = money->toDouble();
        FUZZ_CHECK(std::fabs(exact - value) <= 1e-4 + std::fabs(value) * 1e-9);
        money->toPlainText();
        money->toGroupedText();
        money->toFixed2Text();
        money->toOptionalDecimalsText();
        // The plain form reads back as the same amount.
        FUZZ_CHECK(Money::fromValueText(money->toPlainText()) == money);
    }
    if (std::isfinite(value))
        Numbers::plainText(value);
    return 0;
}

// The translation service's answer and the organization's own addresses.
int fuzzTranslation(const uint8_t *data, size_t size)
{
    const auto [answer, id] = partsOf<2>(bytesOf(data, size));
    TranslationOutcome outcome = TranslationOutcome::NotWanted;
    const QString cleaned = CleanTranslationAnswer(answer, &outcome);
    FUZZ_CHECK(!cleaned.contains(QLatin1Char('<')));
    if (IsOrganizationId(id)) {
        // Only digits become part of a server path.
        FUZZ_CHECK(!OrgInfoPath(id).contains(QLatin1String("..")));
        for (const QChar c : id)
            FUZZ_CHECK(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    if (const std::optional<QUrl> web = OrganizationWebAddress(answer))
        FUZZ_CHECK(web->scheme() == QLatin1String("http") || web->scheme() == QLatin1String("https"));
    return 0;
}

// The settings file: any bytes parse; what was read, written back (into
// the file it came from and into a new one) and read again, gives the same
// values, and a repaired file no longer counts as damaged.
int fuzzSettings(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const IniDocument doc = IniDocument::parse(bytes);
    FUZZ_CHECK(doc.toBytes() == bytes);
    // Each write re-reads the whole file: a bounded number keeps a run quick.
    const QStringList keys = doc.keys().mid(0, 48);
    QList<std::optional<QString>> values;
    for (const QString &key : keys)
        values.append(doc.text(key));
    auto readsTheSame = [&](const QByteArray &written, bool textsOnly) {
        const IniDocument again = IniDocument::parse(written);
        FUZZ_CHECK(!again.isDamaged());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!textsOnly || values[i])
                FUZZ_CHECK(again.text(keys[i]) == values[i]);
        }
    };

    IniDocument repaired = doc;
    repaired.repairDamage();
    readsTheSame(repaired.toBytes(), false);
    IniDocument fresh;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!values[i])
            continue;
        repaired.setText(keys[i], *values[i]);
        fresh.setText(keys[i], *values[i]);
    }
    readsTheSame(repaired.toBytes(), true);
    readsTheSame(fresh.toBytes(), true);
    return 0;
}

// The history file read back and each year's giving statement built from it.
int fuzzHistory(const uint8_t *data, size_t size)
{
    const GivingHistory history = GivingHistory::fromBytes(bytesOf(data, size));
    FUZZ_CHECK(history.status() == GivingHistory::Status::Read);
    const QList<int> years = history.years();
    qsizetype dated = 0;
    for (qsizetype i = 0; i < years.size(); ++i) {
        // Newest first, each year once.
        if (i > 0)
            FUZZ_CHECK(years[i] < years[i - 1]);
        const YearStatement statement = history.statementFor(years[i]);
        FUZZ_CHECK(statement.year == years[i]);
        FUZZ_CHECK(!statement.checkouts.isEmpty());
        for (const StatementCheckout &checkout : statement.checkouts) {
            FUZZ_CHECK(checkout.date.year() == years[i]);
            (void)CheckoutDateText(checkout);
        }
        dated += statement.checkouts.size();
        FUZZ_CHECK(statement.unreadableCount() >= statement.undated.size());
        const StatementTotals totals = TotalsOf(statement.checkouts);
        FUZZ_CHECK(totals.overflowed() == statement.totals.overflowed());
        (void)StatementMoneyText(statement.totals.given);
        (void)StatementMoneyText(statement.totals.fees);
        const QByteArray csv = StatementCsv(statement);
        FUZZ_CHECK(csv.endsWith("\r\n"));
        FUZZ_CHECK(QString::fromUtf8(csv).toUtf8() == csv);
    }
    FUZZ_CHECK(dated == history.checkouts().size());
    return 0;
}

constexpr std::array<FuzzEntry, 17> entries{{
    {"catalogue", fuzzCatalogue},
    {"countrynames", fuzzCountryNames},
    {"rates", fuzzRates},
    {"rights", fuzzRights},
    {"news", fuzzNews},
    {"ytd", fuzzYtd},
    {"contactlist", fuzzContactList},
    {"relayaddress", fuzzRelayAddress},
    {"lastsession", fuzzLastSession},
    {"contactrecord", fuzzContactRecord},
    {"ranking", fuzzRanking},
    {"helpanchors", fuzzHelpAnchors},
    {"catalogueversion", fuzzCatalogueVersion},
    {"money", fuzzMoney},
    {"translation", fuzzTranslation},
    {"settings", fuzzSettings},
    {"history", fuzzHistory},
}};

} // namespace

std::span<const FuzzEntry> FuzzEntries()
{
    return entries;
}

const FuzzEntry *FindFuzzEntry(std::string_view name)
{
    for (const FuzzEntry &entry : entries) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}
