// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/history.h"

#include "core/datapaths.h"
#include "catalogue/catalogue.h"
#include "catalogue/gift.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

// Writes a session's gifts to the donation history and turns the text of a last session back into
// gifts for the rows. On the way out, WriteHistoryRecord builds a summary and the record's lines
// and appends them in one piece. On the way back, ParseLastSession cuts the text into records, and
// PlanRecall takes each id to a name and each name to a row while adding up the amounts. Names are
// looked up either in decoded text, one id at a time, or in raw bytes, many ids in one pass.
// Failures come back as nullopt or as a text in the result.
const QString Indent = QStringLiteral("             ");   // 13 blanks before every inner line

} // namespace

std::optional<HistoryGift> HistoryGift::fromRow(const QString &organization, const QString &amount,
                                                const QString &delivery, const QString &from,
                                                const QString &rowRecord)
{
    if (rowRecord.isEmpty())
        return std::nullopt;
    HistoryGift gift;
    gift.organization = organization;
    gift.amount = amount;
    gift.delivery = delivery;
    gift.from = from;
    // The marks are read from the end, where commas inside From cannot shift them. In a record
    // ending in ",1,0" the last character, 0, is the proof and the third from the end, 1, the
    // certificate.
    gift.proof = rowRecord.endsWith(QLatin1Char('1'));
    gift.certificate = rowRecord.size() >= 3 && rowRecord.at(rowRecord.size() - 3) == QLatin1Char('1');
    return gift;
}

QString HistoryWriteFailureText(const HistoryWriteResult &result)
{
    // SessionSummaryText puts the transaction ID before the first comma.
    const QString transactionId = result.summary.section(QLatin1Char(','), 0, 0);
    // The two-argument arg fills both places in one pass, so a "%2" within the error text would
    // stay as it is.
    return QCoreApplication::translate("History", "This session could not be added to the donation history. %1 "
                          "Please print it or keep its Transaction ID: %2")
        .arg(result.errorText, transactionId);
}

QString HistoryDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString HistoryTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString HistoryDateTimeText(const QDateTime &when)
{
    return HistoryDateText(when.date()) + QStringLiteral(" @ ") + HistoryTimeText(when.time());
}

QString HistoryTransactionLine(const QString &transactionId, Money budget)
{
    return Indent + QStringLiteral("Transaction ID: ") + transactionId + QStringLiteral(" - Budget: $")
        + budget.toPlainText();
}

QString HistoryGiftLine(const HistoryGift &gift)
{
    QString line = Indent + QStringLiteral("Organization: ") + gift.organization + QStringLiteral(" -  Amount: $")
        + gift.amount + QStringLiteral(" -  From: ") + gift.from + QStringLiteral(" -  Method: ") + gift.delivery;
    if (gift.proof)
        line += QStringLiteral(" - Send Proof: [X]");
    if (gift.certificate)
        line += QStringLiteral(" - Tax Certificate: [X]");
    return line;
}

std::optional<QString> HistoryPaymentLine(const QString &amountToPay, Money budget, Money paymentTotal)
{
    const auto charged = Money::fromValueText(amountToPay);
    if (!charged)
        return std::nullopt;
    // Each fee is the difference between two totals: with a budget of 100, a payment total of 105
    // and a charge of 108.50, the service fee is 5 and the card fee 3.50. A difference out of
    // range gives no line at all.
    const auto serviceFee = paymentTotal.checkedSub(budget);
    const auto cardFee = charged->checkedSub(paymentTotal);
    if (!serviceFee || !cardFee)
        return std::nullopt;
    return Indent + QStringLiteral("Payment: $") + amountToPay + QStringLiteral(" - ALV Fee: $ ")
        + serviceFee->toOptionalDecimalsText() + QStringLiteral(" - CC Fee: $") + cardFee->toOptionalDecimalsText();
}

std::optional<QStringList> HistoryRecordLines(const HistoryEntry &entry)
{
    // Worked out first because it is the one line that can fail; no partly built record is
    // returned.
    const auto payment = HistoryPaymentLine(entry.amountToPay, entry.budget, entry.paymentTotal);
    if (!payment)
        return std::nullopt;
    QStringList lines;
    lines.append(QStringLiteral("-- ") + HistoryDateTimeText(entry.when));
    lines.append(HistoryTransactionLine(entry.transactionId, entry.budget));
    for (const HistoryGift &gift : entry.gifts)
        lines.append(HistoryGiftLine(gift));
    lines.append(*payment);
    // The empty line closes the record and sets it apart from the next.
    lines.append(QString());
    return lines;
}

QString SessionSummaryText(const HistoryEntry &entry)
{
    return entry.transactionId + QLatin1Char(',') + entry.amountToPay + QLatin1Char(',')
        + HistoryDateTimeText(entry.when);
}

QString HistoryFilePath(const DataPaths &paths)
{
    return paths.donorFile(QStringLiteral("history.dat"));
}

std::optional<QString> ExistingHistoryFile(const DataPaths &paths)
{
    const QString path = HistoryFilePath(paths);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

HistoryWriteResult WriteHistoryRecord(const HistoryEntry &entry, const QString &historyPath)
{
    HistoryWriteResult result;
    // Set before anything can fail, since HistoryWriteFailureText takes the transaction ID from
    // it.
    result.summary = SessionSummaryText(entry);
    const auto lines = HistoryRecordLines(entry);
    if (!lines) {
        result.errorText = QCoreApplication::translate("History", "The fee figures of this session are out of range.");
        return result;
    }
    // The whole record is gathered first, so that a single append covers it.
    QByteArray bytes;
    for (const QString &line : *lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    // A failed append is cut back to the last whole record.
    result.written = TextFile::appendChecked(historyPath, bytes);
    if (!result.written)
        result.errorText = QCoreApplication::translate("History", "The history file could not be written (the disk may be full, "
                                          "or the file or its folder is read-only).");
    return result;
}

HistoryWriteResult WriteHistoryRecord(const DataPaths &paths, const HistoryEntry &entry)
{
    return WriteHistoryRecord(entry, HistoryFilePath(paths));
}

QString RecalledRecord::rowRecord() const
{
    // The order ParseLastSession expects, with the certificate before the proof, as
    // HistoryGift::fromRow also reads them.
    return QStringList{id, amount, delivery, from, certificate, proof}.join(QLatin1Char(','));
}

namespace {

bool isDigitText(QStringView text)
{
    // Only the ASCII digits count; QChar::isDigit would also take those of other scripts.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool isIdField(QStringView field)
{
    // One leading minus is allowed: "-12" passes, "-" and "--1" do not.
    return isDigitText(field.startsWith(QLatin1Char('-')) ? field.sliced(1) : field);
}

bool isAmountField(QStringView field)
{
    // Digits are needed on at least one side of the point: "5", "5." and ".5" pass, "." and
    // "1.2.3" do not.
    const qsizetype point = field.indexOf(QLatin1Char('.'));
    if (point < 0)
        return isDigitText(field);
    const QStringView whole = field.first(point);
    const QStringView fraction = field.sliced(point + 1);
    return (whole.isEmpty() || isDigitText(whole)) && (fraction.isEmpty() || isDigitText(fraction))
        && whole.size() + fraction.size() > 0;
}

bool isDeliveryField(QStringView field)
{
    return field == DeliveryText(Delivery::DonorsPool) || field == DeliveryText(Delivery::StandAlone);
}

bool isMarkField(QStringView field)
{
    return field == QLatin1String("0") || field == QLatin1String("1");
}

// How a reading of the fields is weighed. A whole record counts most; a lost
// record (its From held commas) a little against, more for every comma, so
// that two lost records are not read as one; a stray field more than a
// whole record is worth, so that no field is called stray while a record
// can take it in; an empty field (a comma too many) hardly at all.
constexpr qint64 WholeRecordScore = 100;
constexpr qint64 LostRecordScore = -10;
constexpr qint64 CommaInFromScore = -5;
// Example: seven fields whose last three are all marks could be a whole record and a stray field,
// 100 - 150 = -50, or one lost record with a comma in From, -10 - 5 = -15. The lost record wins,
// so the From name is not cut short.
constexpr qint64 StrayFieldScore = -150;
constexpr qint64 EmptyFieldScore = -1;
// More commas than this in one From name are not looked for.
constexpr qsizetype MostCommasInFrom = 16;

} // namespace

std::optional<RecalledSession> ParseLastSession(const QString &lastSession)
{
    if (lastSession.isEmpty())
        return std::nullopt;
    RecalledSession session;
    const qsizetype firstComma = lastSession.indexOf(QLatin1Char(','));
    session.date = firstComma < 0 ? lastSession : lastSession.left(firstComma);
    // Without a comma the text is a date alone: a session with no records, not a failure.
    if (firstComma < 0)
        return session;
    const QList<QStringView> fields = QStringView(lastSession).sliced(firstComma + 1).split(QLatin1Char(','));
    const qsizetype n = fields.size();

    // The best reading of fields i.. to the end, worked out from the back:
    // its score, and where its first step ends (-end - 1 for a lost record).
    std::vector<qint64> best(size_t(n) + 1, 0);
    // The extra entry at n stands for nothing left to read, with a score of 0.
    std::vector<qsizetype> next(size_t(n) + 1, 0);
    // Going from the back, the scores of all later positions are final when a step adds them.
    for (qsizetype i = n - 1; i >= 0; --i) {
        // Taking the field alone is possible at every position, so there is always a reading and
        // the walk below always moves on.
        best[i] = (fields[i].isEmpty() ? EmptyFieldScore : StrayFieldScore) + best[i + 1];
        next[i] = i + 1;
        // A record has at least six fields. Only the first three can be checked in place, since
        // commas in From push the marks to the right.
        if (i + 6 > n || !isIdField(fields[i]) || !isAmountField(fields[i + 1]) || !isDeliveryField(fields[i + 2]))
            continue;
        for (qsizetype extra = 0; extra <= MostCommasInFrom && i + 6 + extra <= n; ++extra) {
            // One past the record's last field. From i = 0 with two extra commas, From covers
            // fields 3 to 5, the marks are fields 6 and 7, and end is 8.
            const qsizetype end = i + 6 + extra;
            if (!isMarkField(fields[end - 2]) || !isMarkField(fields[end - 1]))
                continue;
            const qint64 score =
                (extra == 0 ? WholeRecordScore : LostRecordScore + extra * CommaInFromScore) + best[end];
            // On a tie the reading found first stays, which is the one with fewer commas in From.
            if (score > best[i]) {
                best[i] = score;
                // The negative form marks a lost record and still carries its end: 8 is stored as
                // -9, and -(-9) - 1 gives 8 again.
                next[i] = extra == 0 ? end : -end - 1;
            }
        }
    }

    // A run of stray fields is one lost record when it holds any text.
    bool strayText = false;
    for (qsizetype i = 0; i < n;) {
        const qsizetype to = next[i];
        // A step of one field is always a stray or empty one, since a record takes at least six.
        if (to == i + 1) {
            strayText = strayText || !fields[i].isEmpty();
            i = to;
            continue;
        }
        // Any record, whole or lost, closes the run of stray fields before it, which counts once
        // however many fields it had.
        if (strayText)
            ++session.unreadable;
        strayText = false;
        if (to < 0) {
            ++session.unreadable;
            i = -to - 1;
            continue;
        }
        // Only a whole record gets here, so its six fields lie at fixed places. They are copied,
        // because the views point into lastSession.
        session.records.append({fields[i].toString(), fields[i + 1].toString(), fields[i + 2].toString(),
                                fields[i + 3].toString(), fields[i + 4].toString(), fields[i + 5].toString()});
        i = to;
    }
    // A run that reaches the end of the text has no record after it to close it.
    if (strayText)
        ++session.unreadable;
    return session;
}

std::optional<QString> LookupCatalogueName(const QString &catalogueText, const QString &id)
{
    for (const QString &line : TextFile::splitLines(catalogueText)) {
        const qsizetype first = line.indexOf(QLatin1Char(','));
        if (first < 0)
            continue;
        // The whole first field must match: id "12" does not find a line that starts with "123,".
        if (QStringView(line).left(first) != id)
            continue;
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
        // The first line with the id decides. With an empty name, or no comma after it, the search
        // ends without trying later lines.
        if (second < 0 || second == first + 1)
            return std::nullopt;
        return line.mid(first + 1, second - first - 1);
    }
    return std::nullopt;
}

std::optional<QString> LookupCatalogueNameInFile(const QString &cataloguePath, const QString &id)
{
    const auto bytes = TextFile::readBytes(cataloguePath, CatalogueReadLimit);
    if (!bytes)
        return std::nullopt;
    return LookupCatalogueName(TextFile::decode(*bytes), id);
}

QList<std::optional<QString>> LookupCatalogueNames(QByteArrayView catalogueBytes, const QStringList &ids)
{
    // One place for each id, in the order given; those not found stay nullopt.
    QList<std::optional<QString>> names(ids.size());
    // Ids still looked for, by their bytes, and the lengths among them. An
    // id beyond Latin-1 or holding a line end is on no line.
    QHash<QByteArray, QList<qsizetype>> pending;
    std::bitset<64> lengths;
    bool longIds = false;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString &id = ids[i];
        if (std::any_of(id.begin(), id.end(), [](QChar c) {
                return c.unicode() > 0xFF || c == QLatin1Char('\r') || c == QLatin1Char('\n');
            }))
            continue;
        // An id listed twice shares one entry holding both positions, so a single line answers
        // both.
        pending[id.toLatin1()].append(i);
        // The lengths let most lines be passed over without a hash lookup; ids of 64 characters
        // and more share one flag.
        if (id.size() < 64)
            lengths.set(size_t(id.size()));
        else
            longIds = true;
    }
    const char *data = catalogueBytes.data();
    const qsizetype size = catalogueBytes.size();
    qsizetype pos = 0;
    // Reading stops as soon as every id has been decided.
    while (pos < size && !pending.isEmpty()) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        const QByteArrayView line(data + pos, end - pos);
        // CR LF counts as one line end, a lone CR or LF as one too. After a last line without an
        // end, pos lies beyond size and the loop stops.
        pos = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
        const qsizetype first = line.indexOf(',');
        // The comma's position is the length of the line's id. When the ids sought are "7" and
        // "120", a line with its first comma at 2 is skipped here.
        if (first < 0 || (first < 64 ? !lengths.test(size_t(first)) : !longIds))
            continue;
        // The key borrows the line's bytes without a copy, which will do as it is needed only for
        // this search.
        const auto it = pending.find(QByteArray::fromRawData(line.data(), first));
        if (it == pending.end())
            continue;
        // The first line with the id decides, a name or none.
        const qsizetype second = line.sliced(first + 1).indexOf(',');
        // Counted from just after the first comma: 0 means an empty name and -1 no second comma,
        // and both leave nullopt.
        if (second > 0) {
            const QString name = QString::fromLatin1(line.sliced(first + 1, second));
            for (const qsizetype i : *it)
                names[i] = name;
        }
        // Removed even when no name was found, so a later line with the same id cannot answer,
        // just as in LookupCatalogueName.
        pending.erase(it);
    }
    return names;
}

std::optional<RecallPlan> PlanRecall(const QString &lastSession, const RecallLookups &lookups)
{
    const auto session = ParseLastSession(lastSession);
    if (!session)
        return std::nullopt;
    RecallPlan plan;
    plan.date = session->date;
    plan.unreadable = session->unreadable;

    QStringList ids;
    for (const RecalledRecord &record : session->records)
        ids.append(record.id);
    // Each id is looked up once, however many gifts name it.
    ids.removeDuplicates();
    const QList<std::optional<QString>> names = ids.isEmpty() ? QList<std::optional<QString>>() : lookups.names(ids);
    QHash<QString, QString> nameOfId;
    QStringList wanted;
    // Bounded by both lists, as the lookup comes from the caller and might return fewer names than
    // ids.
    for (qsizetype i = 0; i < ids.size() && i < names.size(); ++i) {
        if (!names[i])
            continue;
        nameOfId.insert(ids[i], *names[i]);
        wanted.append(*names[i]);
    }
    wanted.removeDuplicates();
    const QList<int> rows = wanted.isEmpty() ? QList<int>() : lookups.firstRows(wanted);
    QHash<QString, int> rowOfName;
    for (qsizetype i = 0; i < wanted.size() && i < rows.size(); ++i)
        rowOfName.insert(wanted[i], rows[i]);

    for (const RecalledRecord &record : session->records) {
        const auto name = nameOfId.constFind(record.id);
        if (name == nameOfId.cend())
            continue;
        const int row = rowOfName.value(*name, -1);
        // A name without a row, or with a negative one, leaves only this gift out; the ones after
        // it are still tried.
        if (row < 0)
            continue;
        const auto amount = Money::fromValueText(record.amount);
        const auto total = amount ? plan.total.checkedAdd(*amount) : std::nullopt;
        // An amount without a value or a sum out of range ends the plan here, unlike an unknown
        // id. What was placed before stays, and plan.total is still the sum of the placements.
        if (!total)
            break;
        plan.total = *total;
        plan.placements.append({row, record});
    }
    return plan;
}

std::optional<RecallPlan> PlanRecall(const QString &lastSession, const QString &catalogueText,
                                     const QStringList &organizationCells)
{
    // Both lookups capture the arguments by reference, so they may be used only during this call.
    RecallLookups lookups;
    lookups.names = [&](const QStringList &ids) {
        QList<std::optional<QString>> names;
        for (const QString &id : ids)
            names.append(LookupCatalogueName(catalogueText, id));
        return names;
    };
    // indexOf gives the first cell with the name, or -1, which the other PlanRecall takes as no
    // row.
    lookups.firstRows = [&](const QStringList &names) {
        QList<int> rows;
        for (const QString &name : names)
            rows.append(int(organizationCells.indexOf(name)));
        return rows;
    };
    return PlanRecall(lastSession, lookups);
}

QString RecallUnreadableText(int unreadable)
{
    // A count of zero or less gives an empty text; one gift and several have sentences of their
    // own.
    if (unreadable <= 0)
        return {};
    if (unreadable == 1)
        return QCoreApplication::translate("History", "One gift of the last session could not be read, so it was not put back.");
    return QCoreApplication::translate("History", "%1 gifts of the last session could not be read, so they were not put back.")
        .arg(unreadable);
}
