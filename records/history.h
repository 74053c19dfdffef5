// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DataPaths;

// The donation history "history.dat": one record appended per finished
// checkout, never read back by the program except to show and print it. The
// last checkout is also kept in the LastSession setting, which the recall
// parses back into typed records.

// One gift of a finished session, from its list row.
struct HistoryGift
{
    QString organization;   // Organization cell
    QString amount;         // Amount cell text, as shown ("25.00")
    QString delivery;       // D.Pool cell: "Pool" or "Stand-alone"
    QString from;           // From cell
    bool proof = false;         // Send Proof of Mailing wanted
    bool certificate = false;   // Tax certificate wanted

    // The gift of a list row, its marks taken from the row's RowRecord cell:
    // proof is its last character, the certificate the third from the end,
    // each counting only when it is "1" (fields are not quoted, so a From
    // with a comma still leaves the digits in place). nullopt when the
    // RowRecord cell is empty: that row holds no gift.
    static std::optional<HistoryGift> fromRow(const QString &organization, const QString &amount,
                                              const QString &delivery, const QString &from,
                                              const QString &rowRecord);
};

struct HistoryEntry
{
    QDateTime when;           // the checkout's moment; one reading serves record and summary
    QString transactionId;
    Money budget;
    QList<HistoryGift> gifts; // in list order
    QString amountToPay;      // as the checkout wrote it ("40.00", "126")
    Money paymentTotal;
};

struct HistoryWriteResult
{
    QString summary;       // "id,amount to pay,MM-dd-yyyy @ hh:mm"; set even when not written
    bool written = false;  // false: the record is not in the file (the caller tells the donor)
    QString errorText;     // why not, for the donor
};

// What to tell the donor when the record was not written: the reason and
// the transaction identity, so that the session can still be traced.
QString HistoryWriteFailureText(const HistoryWriteResult &result);

// "08-17-2003" and "14:05", the date and time forms of every record.
QString HistoryDateText(const QDate &date);
QString HistoryTimeText(const QTime &time);
// "08-17-2003 @ 14:05".
QString HistoryDateTimeText(const QDateTime &when);

// The pieces of a record, shared with the printed session.
QString HistoryTransactionLine(const QString &transactionId, Money budget);
QString HistoryGiftLine(const HistoryGift &gift);
// nullopt when a fee difference does not fit in money (or the amount to pay
// does not): such a line would be a wrong figure.
std::optional<QString> HistoryPaymentLine(const QString &amountToPay, Money budget, Money paymentTotal);

// The lines of one record, the closing empty line included; nullopt when the
// payment line cannot be made.
std::optional<QStringList> HistoryRecordLines(const HistoryEntry &entry);
// "id,amount to pay,date @ time".
QString SessionSummaryText(const HistoryEntry &entry);

// "history.dat" in the data folder.
QString HistoryFilePath(const DataPaths &paths);
// The history file when it exists (the History menu shows it), else nullopt.
std::optional<QString> ExistingHistoryFile(const DataPaths &paths);
inline constexpr auto HistoryWindowCaption = QT_TRANSLATE_NOOP("History", "Donation History");

// Appends the record to historyPath (created when missing), UTF-8 text with
// CR LF ends; plain ASCII records read as before. Files of earlier versions
// hold Latin-1 lines: every reader decodes with TextFile::decodeUtf8OrLatin1.
// On any failure the file is cut back to its old length, so no half record
// stays behind.
HistoryWriteResult WriteHistoryRecord(const HistoryEntry &entry, const QString &historyPath);
HistoryWriteResult WriteHistoryRecord(const DataPaths &paths, const HistoryEntry &entry);   // HistoryFilePath(paths)

// ---- Recall of the last session ----

// One six-field record of LastSession, fields as stored.
struct RecalledRecord
{
    QString id;
    QString amount;
    QString delivery;
    QString from;
    QString certificate;
    QString proof;

    // The six fields joined with "," in stored order: the RowRecord cell.
    QString rowRecord() const;
    friend bool operator==(const RecalledRecord &, const RecalledRecord &) = default;
};

struct RecalledSession
{
    QString date;                    // text before the first ","
    QList<RecalledRecord> records;   // the records that read whole, in stored order
    int unreadable = 0;              // records left out because they do not read as one
};

// Splits LastSession: the date is the text before the first ",", then the
// fields follow by position, six to a record: id (decimal), amount
// ("25.00"), delivery ("Pool" or "Stand-alone"), from, certificate and proof
// digit (0 or 1). A record that does not read so (a From holding commas
// spreads over more fields, a record cut short, stray text) is left out and
// counted, and reading goes on with the records after it: of the ways to
// read the fields, the one with the most whole records and the fewest lost
// wins. Fields of nothing but commas are no record. nullopt when
// lastSession is empty (nothing to recall).
std::optional<RecalledSession> ParseLastSession(const QString &lastSession);

// The organization name of catalogue id: on the first line (lines without a
// "," skipped) whose text before its first "," equals id exactly, the text
// between its first and second ",". nullopt when no line matches, or the
// matching line has no second "," or an empty name (such a name would match
// the empty Organization cell of a country heading).
std::optional<QString> LookupCatalogueName(const QString &catalogueText, const QString &id);
// The same over the catalogue file; nullopt also when it cannot be read.
std::optional<QString> LookupCatalogueNameInFile(const QString &cataloguePath, const QString &id);
// The names of several ids at once, in one pass over the catalogue's 8-bit
// bytes (lines as LookupCatalogueName reads them), in the order of ids.
QList<std::optional<QString>> LookupCatalogueNames(QByteArrayView catalogueBytes, const QStringList &ids);

// Where each recalled record goes in the list.
struct RecallPlacement
{
    int row = -1;             // index into the Organization cells given
    RecalledRecord record;
};

struct RecallPlan
{
    QString date;
    QList<RecallPlacement> placements;   // in record order; a row may receive several
    Money total;                         // sum of the placed amounts
    int unreadable = 0;                  // records of LastSession that could not be read
};

// What the recall looks up, asked once for all records: the catalogue name
// of each id (nullopt: none), and for each name the first list row whose
// Organization cell equals it (-1: none).
struct RecallLookups
{
    std::function<QList<std::optional<QString>>(const QStringList &ids)> names;
    std::function<QList<int>(const QStringList &names)> firstRows;
};

// The recall: a record whose id has no catalogue name, or whose name is in
// no row, is skipped; of several rows with the same name the first receives
// the record. An amount that would take the total past the money range ends
// the plan at that record. nullopt when lastSession is empty.
std::optional<RecallPlan> PlanRecall(const QString &lastSession, const RecallLookups &lookups);
// The same over the catalogue text and the Organization cell of every list
// row in order (empty for country headings).
std::optional<RecallPlan> PlanRecall(const QString &lastSession, const QString &catalogueText,
                                     const QStringList &organizationCells);

// What to tell the donor when records of the last session could not be
// read; "" when none.
QString RecallUnreadableText(int unreadable);
