// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/money.h"
#include "records/history.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The printed documents as plain lines: each line has its font size and the
// print column where it starts. Columns count from 1 at the left margin in
// units of the current font's average character width; the window side turns
// them into device positions and lets the printer break pages.

struct PrintLine
{
    QString text;         // empty: an empty line
    int column = 1;
    qreal fontSize = 9;   // points
    friend bool operator==(const PrintLine &, const PrintLine &) = default;
};

struct PrintDocument
{
    QList<PrintLine> lines;
    // How many of the first lines (the page header, and the title where
    // there is one) are printed again at the top of every later page.
    qsizetype repeatedLines = 0;

    void addLine(const QString &text, int column = 1);
    void addEmptyLine();
    void setFontSize(qreal points) { m_fontSize = points; }
    qreal fontSize() const { return m_fontSize; }
    // The texts alone, for checks and logs.
    QStringList texts() const;

private:
    qreal m_fontSize = 9;
};

inline constexpr qreal NoticeFontSize = 8.75;   // header and footer lines
inline constexpr qreal BodyFontSize = 9;
inline constexpr int HeaderColumn = 40;
inline constexpr int TitleColumn = 50;
inline constexpr int BodyColumn = 7;            // history fields, message lines

// Left edge of a print column, in the units of averageCharWidth.
qreal PrintColumnOffset(int column, qreal averageCharWidth);

// What the print device says about text in a font size, in its own units.
struct PrintMetrics
{
    std::function<qreal(const QString &text, qreal fontSize)> textWidth;
    std::function<qreal(qreal fontSize)> averageCharWidth;
    std::function<qreal(qreal fontSize)> lineSpacing;
    qreal pageWidth = 0;    // inside the margins
    qreal pageHeight = 0;
};

// One line as it goes on a page: its left edge and the top of its line.
struct PlacedLine
{
    QString text;
    qreal x = 0;
    qreal y = 0;
    qreal fontSize = BodyFontSize;
    bool repeated = false;   // a repeated head line, not the document's own
    friend bool operator==(const PlacedLine &, const PlacedLine &) = default;
};
using PrintPage = QList<PlacedLine>;

// The document on pages. A line that does not fit the width is broken at
// the last blank that fits (inside a word only when the word alone is wider
// than the page), and its continuation starts under the line's first
// character that is not a blank. Each page after the first begins with the
// repeated lines.
QList<PrintPage> LayOutDocument(const PrintDocument &document, const PrintMetrics &metrics);
// The pieces of text in a width, by the rule above; the first starts at
// firstLeft, the others at the text's own indent. Blanks at a break go.
QStringList WrapPrintText(const QString &text, qreal available, const std::function<qreal(const QString &)> &width);

// The rights line of the program's version information.
QString LegalNoticeText();

// What the header and footer show; the moment is the footer's.
struct PrintContext
{
    QString productName;
    QString legalNotice;
    QString serviceUrl;
    QDateTime printedAt;

    // ProductName(), LegalNoticeText(), the configured service address, now.
    static PrintContext current();
};

// " -- Alvora  <rights> -- " at column 40 in 8.75 points, then 9 points and
// two empty lines.
void AddPageHeader(PrintDocument &document, const PrintContext &context);
// The product name and " - Current Session" or " - Sessions History" at
// column 50, then two empty lines.
void AddTitleLine(PrintDocument &document, const PrintContext &context, const QString &titleSuffix);
// An empty line at the body size, then the "End Doc" line in 8.75 points.
void AddPageFooter(PrintDocument &document, const PrintContext &context);
QString PageFooterText(const PrintContext &context);

// The session just finished, printed from its summary and the current list.
struct SessionPrint
{
    QString summary;            // the checkout's "id,amount to pay,date @ time"
    Money budget;
    Money paymentTotal;
    QList<HistoryGift> gifts;   // rows with a RowRecord, in list order
};

// nullopt when the summary does not hold its three parts (no checkout yet)
// or the payment line cannot be made; then nothing is to be printed.
std::optional<PrintDocument> BuildSessionDocument(const SessionPrint &session, const PrintContext &context);

// Every delimited field of the history text at column 7. A field is the text
// up to the next "," or line end with the blanks before it skipped and
// enclosing double quotes removed, so a line holding a comma prints as two
// and an empty line as an empty field.
PrintDocument BuildHistoryDocument(const QString &historyText, const PrintContext &context);
QStringList HistoryPrintFields(const QString &historyText);
// nullopt when the history file cannot be read (a missing file included).
std::optional<PrintDocument> BuildHistoryDocumentFromFile(const QString &historyPath, const PrintContext &context);

// What the message composer shows.
struct MessagePrint
{
    QString fromCaption = QStringLiteral("From:");
    QString sender;
    QString toCaption = QStringLiteral("To:");
    QString organization;
    QString subjectCaption = QStringLiteral("Subject:");
    QString subject;
    QString body;   // its later lines start at the left margin
};

PrintDocument BuildMessageDocument(const MessagePrint &message, const PrintContext &context);
