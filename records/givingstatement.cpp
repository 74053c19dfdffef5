// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/givingstatement.h"

#include "core/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The record lines as the history writer spells them. The organization,
// transaction and payment lines begin with 13 blanks; any run of leading
// blanks is taken, so a record with a different indent still reads.
constexpr QLatin1StringView DatePrefix("-- ");
constexpr QLatin1StringView DateTimeSeparator(" @ ");
constexpr QLatin1StringView TransactionPrefix("Transaction ID: ");
constexpr QLatin1StringView BudgetLiteral(" - Budget: $");
constexpr QLatin1StringView OrganizationPrefix("Organization: ");
constexpr QLatin1StringView AmountLiteral(" -  Amount: $");
constexpr QLatin1StringView FromLiteral(" -  From: ");
constexpr QLatin1StringView MethodLiteral(" -  Method: ");
constexpr QLatin1StringView ProofMark(" - Send Proof: [X]");
constexpr QLatin1StringView CertificateMark(" - Tax Certificate: [X]");
constexpr QLatin1StringView PaymentPrefix("Payment: $");
constexpr QLatin1StringView ServiceFeeLiteral(" - ALV Fee: $ ");
constexpr QLatin1StringView CardFeeLiteral(" - CC Fee: $");

using Reason = UnreadableLine::Reason;

// An amount as the history writes it: "25.00", ".50", "110", "5.", a lone
// "." for zero. No sign, no blanks, no thousands separators, nothing after
// it.
std::optional<Money> readAmount(QStringView text)
{
    bool digit = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c.unicode() >= '0' && c.unicode() <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit && !point)
        return std::nullopt;
    return Money::fromValueText(text);
}

// A fee difference, which may be negative ("-1.5").
std::optional<Money> readSignedAmount(QStringView text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    auto amount = readAmount(negative ? text.mid(1) : text);
    if (!amount || !negative)
        return amount;
    return Money().checkedSub(*amount);
}

QStringView withoutIndent(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return line.mid(i);
}

bool isBlankLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

struct DateLine
{
    QDate date;
    QTime time;
};

// The number of the count digits at text[from], or -1 when one is not an
// ASCII digit.
int asciiNumber(QStringView text, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

std::optional<DateLine> quickDateLine(QStringView date, QStringView time)
{
    if (date.size() != 10 || date[2] != u'-' || date[5] != u'-' || time.size() != 5 || time[2] != u':')
        return std::nullopt;
    const int month = asciiNumber(date, 0, 2);
    const int day = asciiNumber(date, 3, 2);
    const int year = asciiNumber(date, 6, 4);
    const int hour = asciiNumber(time, 0, 2);
    const int minute = asciiNumber(time, 3, 2);
    if (month < 0 || day < 0 || year < 0 || hour < 0 || minute < 0)
        return std::nullopt;
    DateLine out;
    out.date = QDate(year, month, day);
    out.time = QTime(hour, minute);
    if (!out.date.isValid() || !out.time.isValid())
        return std::nullopt;
    return out;
}

// "-- 08-17-2003 @ 14:05"
std::optional<DateLine> readDateLine(QStringView line)
{
    const QStringView rest = line.mid(DatePrefix.size());
    const qsizetype at = rest.indexOf(DateTimeSeparator);
    if (at < 0)
        return std::nullopt;
    const QStringView dateText = rest.left(at);
    const QStringView timeText = rest.mid(at + DateTimeSeparator.size());
    DateLine out;
    // The program writes every date as "MM-dd-yyyy @ hh:mm": read that form
    // directly (the format parser is the slowest step of a long history);
    // anything else, or a day or time out of range, goes to the parser.
    if (const auto quick = quickDateLine(dateText, timeText)) {
        out = *quick;
    } else {
        out.date = QDate::fromString(dateText.toString(), QStringLiteral("MM-dd-yyyy"));
        out.time = QTime::fromString(timeText.toString(), QStringLiteral("hh:mm"));
    }
    if (!out.date.isValid() || !out.time.isValid())
        return std::nullopt;
    return out;
}

struct TransactionLine
{
    QString id;
    Money budget;
};

// "Transaction ID: <id> - Budget: $<plain money>" (indent removed). The
// identity never holds " - " (its parts are joined by bare "-"), so the
// last " - Budget: $" is the literal.
std::optional<TransactionLine> readTransactionLine(QStringView body, Reason &reason)
{
    const QStringView rest = body.mid(TransactionPrefix.size());
    const qsizetype at = rest.lastIndexOf(BudgetLiteral);
    if (at < 0) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    const QString id = rest.left(at).trimmed().toString();
    if (id.isEmpty()) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    const auto budget = readAmount(rest.mid(at + BudgetLiteral.size()));
    if (!budget) {
        reason = Reason::BadAmount;
        return std::nullopt;
    }
    return TransactionLine{id, *budget};
}

// "Organization: <name> -  Amount: $<amount> -  From: <from> -  Method:
// <method>[ - Send Proof: [X]][ - Tax Certificate: [X]]" (indent removed).
//
// The organization name comes from the catalogue and the amount is a bare
// number, so the first " -  Amount: $" and the first " -  From: " after it
// are the literals. The From text is whatever the donor typed, commas,
// dashes and even the literals themselves included, so it runs up to the
// LAST " -  Method: ". The method is the session's own word and the marks
// are taken off the end of the line first. The one line this cannot read
// right is an organization name that itself holds " -  Amount: $", which
// the catalogue never has; it then fails the amount check in most cases
// and is reported as unreadable.
std::optional<StatementGift> readGiftLine(QStringView body, Reason &reason)
{
    QStringView rest = body.mid(OrganizationPrefix.size());
    StatementGift gift;
    // The writer puts the proof mark first; either order is taken.
    for (int i = 0; i < 2; ++i) {
        if (!gift.taxCertificate && rest.endsWith(CertificateMark)) {
            gift.taxCertificate = true;
            rest.chop(CertificateMark.size());
        } else if (!gift.sendProof && rest.endsWith(ProofMark)) {
            gift.sendProof = true;
            rest.chop(ProofMark.size());
        }
    }
    const qsizetype amountAt = rest.indexOf(AmountLiteral);
    if (amountAt < 0) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    const qsizetype fromAt = rest.indexOf(FromLiteral, amountAt + AmountLiteral.size());
    const qsizetype methodAt = rest.lastIndexOf(MethodLiteral);
    if (fromAt < 0 || methodAt < fromAt + FromLiteral.size()) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    gift.organization = rest.left(amountAt).toString();
    const QStringView amountText = rest.mid(amountAt + AmountLiteral.size(), fromAt - amountAt - AmountLiteral.size());
    gift.from = rest.mid(fromAt + FromLiteral.size(), methodAt - fromAt - FromLiteral.size()).toString();
    gift.method = rest.mid(methodAt + MethodLiteral.size()).toString();
    if (gift.organization.trimmed().isEmpty() || gift.method.isEmpty()) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    const auto amount = readAmount(amountText);
    if (!amount) {
        reason = Reason::BadAmount;
        return std::nullopt;
    }
    gift.amount = *amount;
    return gift;
}

struct PaymentLine
{
    Money payment;
    Money serviceFee;
    Money cardFee;
};

// "Payment: $<amount> - ALV Fee: $ <###.##> - CC Fee: $<###.##>" (indent
// removed). All three are bare numbers, so the literals are unambiguous.
std::optional<PaymentLine> readPaymentLine(QStringView body, Reason &reason)
{
    const QStringView rest = body.mid(PaymentPrefix.size());
    const qsizetype serviceAt = rest.indexOf(ServiceFeeLiteral);
    const qsizetype cardAt = serviceAt < 0 ? -1 : rest.indexOf(CardFeeLiteral, serviceAt + ServiceFeeLiteral.size());
    if (serviceAt < 0 || cardAt < 0) {
        reason = Reason::MissingField;
        return std::nullopt;
    }
    const auto payment = readAmount(rest.left(serviceAt));
    const auto service = readSignedAmount(
        rest.mid(serviceAt + ServiceFeeLiteral.size(), cardAt - serviceAt - ServiceFeeLiteral.size()));
    const auto card = readSignedAmount(rest.mid(cardAt + CardFeeLiteral.size()));
    if (!payment || !service || !card) {
        reason = Reason::BadAmount;
        return std::nullopt;
    }
    return PaymentLine{*payment, *service, *card};
}

// As every reader of the history: UTF-8 lines, Latin-1 lines of earlier
// versions, a byte-order mark an editor put in front dropped.
QString decodeHistory(const QByteArray &bytes)
{
    return TextFile::decodeUtf8OrLatin1(bytes);
}

std::optional<Money> addChecked(const std::optional<Money> &sum, Money value)
{
    return sum ? sum->checkedAdd(value) : std::nullopt;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString csvMoney(const std::optional<Money> &amount)
{
    return amount ? amount->toFixed2Text() : QStringLiteral("overflow");
}

QString usDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

// The form spreadsheets sort and read as a date whatever their locale.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

int YearStatement::unreadableCount() const
{
    qsizetype count = undated.size();
    for (const StatementCheckout &c : checkouts)
        count += c.unreadable.size();
    return int(count);
}

int YearStatement::giftCount() const
{
    qsizetype count = 0;
    for (const StatementCheckout &c : checkouts)
        count += c.gifts.size();
    return int(count);
}

int YearStatement::incompleteCount() const
{
    return int(std::count_if(checkouts.cbegin(), checkouts.cend(),
                             [](const StatementCheckout &c) { return !c.isComplete(); }));
}

std::variant<QByteArray, GivingHistory::Status> GivingHistory::fileBytes(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Status::Missing;
    auto bytes = TextFile::readBytes(path);
    if (!bytes)
        return Status::Unreadable;
    return std::move(*bytes);
}

GivingHistory GivingHistory::withStatus(Status status)
{
    GivingHistory history;
    history.m_status = status;
    return history;
}

GivingHistory GivingHistory::readFile(const QString &path, const StatementProgress &progress)
{
    auto bytes = fileBytes(path);
    if (const auto *status = std::get_if<Status>(&bytes))
        return withStatus(*status);
    return fromBytes(std::get<QByteArray>(bytes), progress);
}

namespace {

// A line that reads as blank once decoded: only whitespace, where bytes of
// 0x80 and above may decode to a blank of Latin-1 or of UTF-8.
bool mayBeBlank(QByteArrayView line)
{
    for (const char c : line) {
        const uchar b = uchar(c);
        if (b < 0x80 && b != ' ' && (b < '\t' || b > '\r'))
            return false;
    }
    return true;
}

// The year of a date line in the exact form the program writes, or -1 for
// any other line.
int writtenDateLineYear(QByteArrayView line)
{
    static constexpr char Form[] = "-- 00-00-0000 @ 00:00";
    if (line.size() != qsizetype(sizeof Form - 1))
        return -1;
    int year = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (Form[i] == '0') {
            if (c < '0' || c > '9')
                return -1;
            if (i >= 9 && i < 13)
                year = year * 10 + (c - '0');
        } else if (c != Form[i]) {
            return -1;
        }
    }
    return year;
}

} // namespace

GivingHistory GivingHistory::readYear(const QString &path, int year)
{
    const auto file = fileBytes(path);
    if (const auto *status = std::get_if<Status>(&file))
        return withStatus(*status);
    QByteArrayView bytes(std::get<QByteArray>(file));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // The lines of the year's records, each decoded on its own as the whole
    // file would decode it; a blank line closes each record.
    QString kept;
    bool inYear = false;
    const QByteArrayView datePrefix(DatePrefix.latin1(), DatePrefix.size());
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    for (const char *at = begin; at < end;) {
        const char *stop = at;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        const QByteArrayView line(at, stop - at);
        const char *next = stop;
        if (next < end && *next == '\r')
            ++next;
        if (next < end && *next == '\n')
            ++next;
        at = next;

        if (line.startsWith(datePrefix)) {
            if (inYear)
                kept += QLatin1Char('\n');
            // The form the program writes, "-- MM-dd-yyyy @ hh:mm", of another
            // year is passed over undecoded: however its date reads, it is
            // not in this year.
            const int written = writtenDateLineYear(line);
            if (written >= 0 && written != year) {
                inYear = false;
                continue;
            }
            const auto dated = readDateLine(TextFile::decodeUtf8OrLatin1(line));
            inYear = dated && dated->date.year() == year;
        } else if (inYear && mayBeBlank(line) && isBlankLine(TextFile::decodeUtf8OrLatin1(line))) {
            inYear = false;
            kept += QLatin1Char('\n');
            continue;
        }
        if (inYear) {
            kept += TextFile::decodeUtf8OrLatin1(line);
            kept += QLatin1Char('\n');
        }
    }
    GivingHistory history = fromText(kept);
    history.m_undated.clear();
    return history;
}

GivingHistory GivingHistory::fromBytes(const QByteArray &bytes, const StatementProgress &progress)
{
    return fromText(decodeHistory(bytes), progress);
}

GivingHistory GivingHistory::fromText(QStringView text, const StatementProgress &progress)
{
    GivingHistory history;
    const QStringList lines = TextFile::splitLines(text.toString());
    // Often enough for a progress bar that moves, rarely enough to cost nothing.
    constexpr qsizetype ProgressEvery = 2048;
    const auto cancelled = [&](qsizetype done) {
        if (!progress || progress(done, lines.size()))
            return false;
        GivingHistory stopped;
        stopped.m_status = Status::Cancelled;
        history = stopped;
        return true;
    };
    if (cancelled(0))
        return history;
    // The record being read; an empty line or the next date line ends it.
    StatementCheckout *current = nullptr;
    auto keepUnreadable = [&](int lineNumber, const QString &line, Reason reason) {
        UnreadableLine bad{lineNumber, line, reason};
        if (current)
            current->unreadable.append(bad);
        else
            history.m_undated.append(bad);
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % ProgressEvery == 0 && cancelled(i))
            return history;
        const int lineNumber = int(i + 1);
        const QString &line = lines[i];
        if (isBlankLine(line)) {
            current = nullptr;
            continue;
        }
        if (line.startsWith(DatePrefix)) {
            current = nullptr;
            const auto dated = readDateLine(line);
            if (!dated) {
                // Its record's lines are kept as undated ones: without a
                // date they belong to no year.
                keepUnreadable(lineNumber, line, Reason::BadDate);
                continue;
            }
            StatementCheckout checkout;
            checkout.lineNumber = lineNumber;
            checkout.date = dated->date;
            checkout.time = dated->time;
            history.m_checkouts.append(checkout);
            current = &history.m_checkouts.last();
            continue;
        }

        const QStringView body = withoutIndent(line);
        Reason reason = Reason::UnknownLine;
        if (body.startsWith(TransactionPrefix)) {
            const auto read = readTransactionLine(body, reason);
            if (read && !current)
                reason = Reason::OutsideRecord;
            else if (read && current->hasTransactionLine())
                reason = Reason::Repeated;
            else if (read) {
                current->transactionId = read->id;
                current->budget = read->budget;
                continue;
            }
        } else if (body.startsWith(OrganizationPrefix)) {
            auto read = readGiftLine(body, reason);
            if (read && !current)
                reason = Reason::OutsideRecord;
            else if (read) {
                read->lineNumber = lineNumber;
                current->gifts.append(*read);
                continue;
            }
        } else if (body.startsWith(PaymentPrefix)) {
            const auto read = readPaymentLine(body, reason);
            if (read && !current)
                reason = Reason::OutsideRecord;
            else if (read && current->hasPaymentLine())
                reason = Reason::Repeated;
            else if (read) {
                current->payment = read->payment;
                current->serviceFee = read->serviceFee;
                current->cardFee = read->cardFee;
                continue;
            }
        }
        keepUnreadable(lineNumber, line, reason);
    }
    // A stop asked for at the very end still counts.
    cancelled(lines.size());
    return history;
}

int GivingHistory::unreadableCount() const
{
    qsizetype count = m_undated.size();
    for (const StatementCheckout &c : m_checkouts)
        count += c.unreadable.size();
    return int(count);
}

QList<int> GivingHistory::years() const
{
    QList<int> years;
    for (const StatementCheckout &c : m_checkouts) {
        if (!years.contains(c.date.year()))
            years.append(c.date.year());
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

YearStatement GivingHistory::statementFor(int year) const
{
    YearStatement statement;
    statement.year = year;
    for (const StatementCheckout &c : m_checkouts) {
        if (c.date.year() == year)
            statement.checkouts.append(c);
    }
    statement.undated = m_undated;
    statement.totals = TotalsOf(statement.checkouts);
    return statement;
}

StatementTotals TotalsOf(const QList<StatementCheckout> &checkouts)
{
    StatementTotals totals;
    totals.given = Money();
    totals.serviceFees = Money();
    totals.cardFees = Money();
    totals.paid = Money();
    for (const StatementCheckout &c : checkouts) {
        for (const StatementGift &gift : c.gifts)
            totals.given = addChecked(totals.given, gift.amount);
        if (c.payment)
            totals.paid = addChecked(totals.paid, *c.payment);
        if (c.serviceFee)
            totals.serviceFees = addChecked(totals.serviceFees, *c.serviceFee);
        if (c.cardFee)
            totals.cardFees = addChecked(totals.cardFees, *c.cardFee);
    }
    if (totals.serviceFees && totals.cardFees)
        totals.fees = totals.serviceFees->checkedAdd(*totals.cardFees);
    return totals;
}

QString UnreadableReasonText(UnreadableLine::Reason reason)
{
    switch (reason) {
    case Reason::UnknownLine:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "not a history line"));
    case Reason::BadDate:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "the date or time cannot be read"));
    case Reason::BadAmount:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "an amount cannot be read"));
    case Reason::MissingField:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "a part of the line is missing"));
    case Reason::OutsideRecord:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "no dated record before it"));
    case Reason::Repeated:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("GivingStatement", "a second such line in one record"));
    }
    return {};
}

QString CheckoutDateText(const StatementCheckout &checkout)
{
    return checkout.date.toString(QStringLiteral("MM-dd-yyyy")) + QString(DateTimeSeparator)
        + checkout.time.toString(QStringLiteral("hh:mm"));
}

QString StatementMoneyText(const std::optional<Money> &amount)
{
    if (!amount)
        return QStringLiteral("overflow");
    QString text = amount->toGroupedText();
    if (text.startsWith(QLatin1Char('-')))
        return QStringLiteral("-$") + text.mid(1);
    return QLatin1Char('$') + text;
}

QString GuardedCsvText(const QString &value)
{
    if (value.isEmpty())
        return value;
    switch (value.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + value;
    default:
        return value;
    }
}

QString CsvField(const QString &value)
{
    const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!quote)
        return value;
    QString out = value;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QByteArray StatementCsv(const YearStatement &statement)
{
    enum Column {
        Kind, Date, IsoDate, Time, TransactionId, Organization, Amount, From, Method,
        SendProof, TaxCertificate, Payment, ServiceFee, CardFee, Line, Note, ColumnCount
    };
    // The program's own numbers; every other cell may hold outside text.
    auto isNumberColumn = [](int column) {
        return column == Amount || column == Payment || column == ServiceFee || column == CardFee || column == Line;
    };
    QList<QStringList> rows;
    rows.append({QStringLiteral("Kind"), QStringLiteral("Date"), QStringLiteral("ISO Date"), QStringLiteral("Time"),
                 QStringLiteral("Transaction ID"), QStringLiteral("Organization"), QStringLiteral("Amount"),
                 QStringLiteral("From"), QStringLiteral("Method"), QStringLiteral("Send Proof"),
                 QStringLiteral("Tax Certificate"), QStringLiteral("Payment"), QStringLiteral("ALV Fee"),
                 QStringLiteral("CC Fee"), QStringLiteral("Line"), QStringLiteral("Note")});
    auto blank = [] { return QStringList(ColumnCount); };
    auto unreadableRow = [&](const UnreadableLine &bad, const StatementCheckout *in) {
        QStringList row = blank();
        row[Kind] = QStringLiteral("Unreadable");
        if (in) {
            row[Date] = usDate(in->date);
            row[IsoDate] = isoDate(in->date);
            row[Time] = in->time.toString(QStringLiteral("hh:mm"));
            row[TransactionId] = in->transactionId;
        }
        row[Line] = QString::number(bad.lineNumber);
        row[Note] = UnreadableReasonText(bad.reason) + QStringLiteral(": ") + bad.text;
        rows.append(row);
    };

    for (const StatementCheckout &c : statement.checkouts) {
        QStringList head = blank();
        head[Date] = usDate(c.date);
        head[IsoDate] = isoDate(c.date);
        head[Time] = c.time.toString(QStringLiteral("hh:mm"));
        head[TransactionId] = c.transactionId;
        for (const StatementGift &gift : c.gifts) {
            QStringList row = head;
            row[Kind] = QStringLiteral("Gift");
            row[Organization] = gift.organization;
            row[Amount] = gift.amount.toFixed2Text();
            row[From] = gift.from;
            row[Method] = gift.method;
            row[SendProof] = yesNo(gift.sendProof);
            row[TaxCertificate] = yesNo(gift.taxCertificate);
            row[Line] = QString::number(gift.lineNumber);
            rows.append(row);
        }
        QStringList payment = head;
        payment[Kind] = QStringLiteral("Payment");
        if (c.hasPaymentLine()) {
            payment[Payment] = c.payment->toFixed2Text();
            payment[ServiceFee] = c.serviceFee->toFixed2Text();
            payment[CardFee] = c.cardFee->toFixed2Text();
        } else {
            payment[Note] = QStringLiteral("payment line missing");
        }
        if (!c.hasTransactionLine())
            payment[Note] = (payment[Note].isEmpty() ? QString() : payment[Note] + QStringLiteral("; "))
                + QStringLiteral("transaction line missing");
        payment[Line] = QString::number(c.lineNumber);
        rows.append(payment);
        for (const UnreadableLine &bad : c.unreadable)
            unreadableRow(bad, &c);
    }
    for (const UnreadableLine &bad : statement.undated)
        unreadableRow(bad, nullptr);

    QStringList total = blank();
    total[Kind] = QStringLiteral("Total");
    total[Date] = QString::number(statement.year);
    total[Amount] = csvMoney(statement.totals.given);
    total[Payment] = csvMoney(statement.totals.paid);
    total[ServiceFee] = csvMoney(statement.totals.serviceFees);
    total[CardFee] = csvMoney(statement.totals.cardFees);
    total[Note] = QStringLiteral("%1 checkouts, %2 unreadable lines")
                      .arg(statement.checkouts.size())
                      .arg(statement.unreadableCount());
    rows.append(total);

    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (qsizetype column = 0; column < row.size(); ++column) {
            const QString &field = row[column];
            fields.append(CsvField(isNumberColumn(int(column)) ? field : GuardedCsvText(field)));
        }
        text += fields.join(QLatin1Char(','));
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool WriteStatementFile(const QString &path, const QByteArray &bytes, QString *errorText)
{
    if (TextFile::writeAtomically(path, bytes))
        return true;
    if (errorText)
        *errorText = QStringLiteral("The file could not be written completely; nothing was changed.");
    return false;
}
