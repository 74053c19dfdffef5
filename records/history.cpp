#include "records/history.h"

#include "core/datapaths.h"
#include "catalogue/catalogue.h"
#include "core/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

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
    gift.proof = rowRecord.endsWith(QLatin1Char('1'));
    gift.certificate = rowRecord.size() >= 3 && rowRecord.at(rowRecord.size() - 3) == QLatin1Char('1');
    return gift;
}

QString HistoryWriteFailureText(const HistoryWriteResult &result)
{
    const QString transactionId = result.summary.section(QLatin1Char(','), 0, 0);
    return QStringLiteral("This session could not be added to the donation history (%1). "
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
    const auto serviceFee = paymentTotal.checkedSub(budget);
    const auto cardFee = charged->checkedSub(paymentTotal);
    if (!serviceFee || !cardFee)
        return std::nullopt;
    return Indent + QStringLiteral("Payment: $") + amountToPay + QStringLiteral(" - ALV Fee: $ ")
        + serviceFee->toOptionalDecimalsText() + QStringLiteral(" - CC Fee: $") + cardFee->toOptionalDecimalsText();
}

std::optional<QStringList> HistoryRecordLines(const HistoryEntry &entry)
{
    const auto payment = HistoryPaymentLine(entry.amountToPay, entry.budget, entry.paymentTotal);
    if (!payment)
        return std::nullopt;
    QStringList lines;
    lines.append(QStringLiteral("-- ") + HistoryDateTimeText(entry.when));
    lines.append(HistoryTransactionLine(entry.transactionId, entry.budget));
    for (const HistoryGift &gift : entry.gifts)
        lines.append(HistoryGiftLine(gift));
    lines.append(*payment);
    lines.append(QString());
    return lines;
}

QString SessionSummaryText(const HistoryEntry &entry)
{
    return entry.transactionId + QLatin1Char(',') + entry.amountToPay + QLatin1Char(',')
        + HistoryDateTimeText(entry.when);
}

QString HistoryFilePath()
{
    return DataFilePath(QStringLiteral("history.dat"));
}

std::optional<QString> ExistingHistoryFile()
{
    const QString path = HistoryFilePath();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

HistoryWriteResult WriteHistoryRecord(const HistoryEntry &entry, const QString &historyPath)
{
    HistoryWriteResult result;
    result.summary = SessionSummaryText(entry);
    const auto lines = HistoryRecordLines(entry);
    if (!lines) {
        result.errorText = QStringLiteral("The fee figures of this session are out of range.");
        return result;
    }
    QByteArray bytes;
    for (const QString &line : *lines) {
        bytes += TextFile::encode(line);
        bytes += "\r\n";
    }
    // A failed append is cut back to the last whole record.
    result.written = TextFile::appendChecked(historyPath, bytes);
    if (!result.written)
        result.errorText = QStringLiteral("The history file could not be written (the disk may be full, "
                                          "or the file or its folder is read-only).");
    return result;
}

HistoryWriteResult WriteHistoryRecord(const HistoryEntry &entry)
{
    return WriteHistoryRecord(entry, HistoryFilePath());
}

QString RecalledRecord::rowRecord() const
{
    return QStringList{id, amount, delivery, from, certificate, proof}.join(QLatin1Char(','));
}

std::optional<RecalledSession> ParseLastSession(const QString &lastSession)
{
    if (lastSession.isEmpty())
        return std::nullopt;
    const QString text = lastSession + QLatin1Char(',');
    const qsizetype firstComma = text.indexOf(QLatin1Char(','));
    RecalledSession session;
    session.date = text.left(firstComma);
    qsizetype pos = firstComma + 1;
    while (text.size() - pos >= 2) {
        QString fields[6];
        bool complete = true;
        for (QString &field : fields) {
            const qsizetype comma = text.indexOf(QLatin1Char(','), pos);
            if (comma < 0) {
                complete = false;
                break;
            }
            field = text.mid(pos, comma - pos);
            pos = comma + 1;
        }
        if (!complete)
            break;
        session.records.append({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return session;
}

std::optional<QString> LookupCatalogueName(const QString &catalogueText, const QString &id)
{
    for (const QString &line : TextFile::splitLines(catalogueText)) {
        const qsizetype first = line.indexOf(QLatin1Char(','));
        if (first < 0)
            continue;
        if (QStringView(line).left(first) != id)
            continue;
        const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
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

std::optional<RecallPlan> PlanRecall(const QString &lastSession, const QString &catalogueText,
                                     const QStringList &organizationCells)
{
    const auto session = ParseLastSession(lastSession);
    if (!session)
        return std::nullopt;
    RecallPlan plan;
    plan.date = session->date;
    for (const RecalledRecord &record : session->records) {
        const auto name = LookupCatalogueName(catalogueText, record.id);
        if (!name)
            continue;
        const qsizetype row = organizationCells.indexOf(*name);
        if (row < 0)
            continue;
        const auto amount = Money::fromValueText(record.amount);
        const auto total = amount ? plan.total.checkedAdd(*amount) : std::nullopt;
        if (!total)
            break;
        plan.total = *total;
        plan.placements.append({static_cast<int>(row), record});
    }
    return plan;
}
