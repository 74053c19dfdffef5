// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

#include <functional>
#include <optional>
#include <variant>

// The year-end giving statement: the history file read back into its
// checkouts, grouped by calendar year, with each year's totals. The history
// writer's line formats are the contract; this side only reads them, and
// every line it cannot place is kept and counted, never dropped.

// One gift of a checkout (an "Organization:" line).
struct StatementGift
{
    int lineNumber = 0;         // 1-based line of the history file
    QString organization;
    Money amount;
    QString from;
    QString method;             // the D.Pool cell: "Pool" or "Stand-alone"
    bool sendProof = false;
    bool taxCertificate = false;
};

// A history line that could not be read, kept with the reason.
struct UnreadableLine
{
    enum class Reason {
        UnknownLine,        // none of the record lines
        BadDate,            // a "-- " line whose date or time is not one
        BadAmount,          // an amount that is not a money text or does not fit
        MissingField,       // a literal of the line is missing
        OutsideRecord,      // a record line with no dated record before it
        Repeated,           // a second Transaction ID or Payment line in one record
    };
    int lineNumber = 0;
    QString text;
    Reason reason = Reason::UnknownLine;
};

// One record of the history file: one finished checkout.
struct StatementCheckout
{
    int lineNumber = 0;             // its "-- date @ time" line
    QDate date;
    QTime time;
    QString transactionId;          // empty when the line is missing or unreadable
    std::optional<Money> budget;
    QList<StatementGift> gifts;
    // The payment line: the amount charged and the service ("ALV Fee") and
    // card ("CC Fee") fees; unset when the line is missing or unreadable.
    std::optional<Money> payment;
    std::optional<Money> serviceFee;
    std::optional<Money> cardFee;
    QList<UnreadableLine> unreadable;   // damaged lines inside this record

    bool hasTransactionLine() const { return !transactionId.isEmpty(); }
    bool hasPaymentLine() const { return payment.has_value(); }
    // Every line of the record was read and none is missing.
    bool isComplete() const { return hasTransactionLine() && hasPaymentLine() && unreadable.isEmpty(); }
};

// A year's sums. Each is nullopt when adding it up overflowed: the
// statement then says so instead of showing a clipped figure.
struct StatementTotals
{
    std::optional<Money> given;         // the gifts' amounts
    std::optional<Money> serviceFees;   // "ALV Fee"
    std::optional<Money> cardFees;      // "CC Fee"
    std::optional<Money> fees;          // service and card fees together
    std::optional<Money> paid;          // the payments
    bool overflowed() const { return !given || !serviceFees || !cardFees || !fees || !paid; }
};

struct YearStatement
{
    int year = 0;
    QList<StatementCheckout> checkouts;     // in file order
    // Damaged lines outside every dated record: they may belong to any
    // year, so every year's statement lists them.
    QList<UnreadableLine> undated;
    StatementTotals totals;

    // Damaged lines of this year's records plus the undated ones.
    int unreadableCount() const;
    int giftCount() const;
    // Checkouts with a missing or damaged line.
    int incompleteCount() const;
};

// Told how far a long step has come (done out of total, in the step's own
// units); answers false to stop the step.
using StatementProgress = std::function<bool(qint64 done, qint64 total)>;

class GivingHistory final
{
public:
    enum class Status {
        Read,           // the file was read (it may hold no record)
        Missing,        // there is no history file yet
        Unreadable,     // the file exists but could not be read
        Cancelled,      // the progress callback stopped the reading
    };

    // Reads a history file. 8-bit text with CR LF line ends; a lone CR or LF
    // ends a line as well. Bytes that form valid UTF-8 are read as UTF-8,
    // anything else as Latin-1, so both kinds of writer are understood; a
    // UTF-8 byte-order mark is skipped. The progress callback, when given,
    // hears of the lines read every so often; when it answers false the
    // result is Cancelled and holds nothing.
    static GivingHistory readFile(const QString &path, const StatementProgress &progress = {});
    static GivingHistory fromBytes(const QByteArray &bytes, const StatementProgress &progress = {});
    static GivingHistory fromText(QStringView text, const StatementProgress &progress = {});
    // Only the checkouts dated in one year, each read exactly as readFile
    // reads it; the rest of the file is passed over by its date lines
    // without being decoded. For the year's figures at start-up, where a
    // history of many years would otherwise be read whole. Line numbers
    // are not those of the file, and no undated lines are kept.
    static GivingHistory readYear(const QString &path, int year);

    Status status() const { return m_status; }
    const QList<StatementCheckout> &checkouts() const { return m_checkouts; }
    const QList<UnreadableLine> &undated() const { return m_undated; }
    int unreadableCount() const;

    // The calendar years that hold a checkout, newest first.
    QList<int> years() const;
    // The checkouts dated in that year with their totals.
    YearStatement statementFor(int year) const;

private:
    // The file's bytes, or why there are none (Missing, Unreadable).
    static std::variant<QByteArray, Status> fileBytes(const QString &path);
    static GivingHistory withStatus(Status status);

    Status m_status = Status::Read;
    QList<StatementCheckout> m_checkouts;
    QList<UnreadableLine> m_undated;
};

// The sums of some checkouts through checked arithmetic.
StatementTotals TotalsOf(const QList<StatementCheckout> &checkouts);

// How a reason reads in the statement ("not a history line", ...).
QString UnreadableReasonText(UnreadableLine::Reason reason);

// "08-17-2003 @ 14:05", as the history writes it.
QString CheckoutDateText(const StatementCheckout &checkout);
// "$1,234.50"; "overflow" when the sum did not fit.
QString StatementMoneyText(const std::optional<Money> &amount);

// The year as CSV (RFC 4180): UTF-8, a header row, CR LF after every
// record; a field holding a comma, a double quote, CR or LF is quoted and
// its quotes doubled. One row per gift, one per payment, one per damaged
// line and a closing totals row; the "Kind" column tells them apart. Dates
// come twice: as the history writes them and as YYYY-MM-DD. Text cells go
// through GuardedCsvText; the amounts the program formats stay numbers.
QByteArray StatementCsv(const YearStatement &statement);
// One CSV field as written above.
QString CsvField(const QString &value);
// A text cell that a spreadsheet would take for a formula (it begins with
// "=", "+", "-", "@", a tab or a carriage return) gets a leading apostrophe,
// so that it is shown as the text it is and never run.
QString GuardedCsvText(const QString &value);

// Writes a finished file whole or not at all: every write, the flush and
// the file's error state are checked before the commit; on any failure the
// temporary file is dropped and the old file stays. errorText gets the
// reason when it is not null.
bool WriteStatementFile(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);
