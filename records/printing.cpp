// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/printing.h"

#include "core/config.h"
#include "core/textfile.h"

// Builds the printed documents (session, history, message) as flat lists of lines and lays such a
// list out into pages. Each line takes the font size set when it is added, so setFontSize() has to
// come before the lines it is meant for. A builder adds the page header first, then a title if
// there is one, then the body and the footer. LayOutDocument() then wraps every line to the page
// width, breaks pages by height and puts the first repeatedLines lines again at the top of each
// further page.
void PrintDocument::addLine(const QString &text, int column)
{
    lines.append({text, column, m_fontSize});
}

void PrintDocument::addEmptyLine()
{
    lines.append({QString(), 1, m_fontSize});
}

QStringList PrintDocument::texts() const
{
    QStringList out;
    out.reserve(lines.size());
    for (const PrintLine &line : lines)
        out.append(line.text);
    return out;
}

// Columns count from 1, and smaller values are taken as 1: column 5 at an average width of 8
// starts at 32.
qreal PrintColumnOffset(int column, qreal averageCharWidth)
{
    return (qMax(column, 1) - 1) * averageCharWidth;
}

namespace {

qsizetype leadingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// How many characters of text, from its start, fit in available: the
// largest count whose width fits, found by halving. At least one, so that
// a line always moves on.
qsizetype fittingLength(const QString &text, qreal available, const std::function<qreal(const QString &)> &width)
{
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        // Rounded up so that low = mid always makes progress: with low 1 and high 2, rounding down
        // would give 1 again and never end.
        const qsizetype mid = (low + high + 1) / 2;
        if (width(text.left(mid)) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace

// Cuts text into pieces no wider than available where it can, preferring blanks, and repeats the
// leading blanks on continuations. With one unit per character and 9 available, "  one two three"
// gives "  one two" and "  three".
QStringList WrapPrintText(const QString &text, qreal available, const std::function<qreal(const QString &)> &width)
{
    // Empty text still gives one piece, so that an empty line takes up its height on the page.
    if (text.isEmpty() || width(text) <= available)
        return {text};
    const qsizetype indent = leadingBlanks(text);
    const QString indentText = text.left(indent);
    QStringList pieces;
    QString rest = text;
    bool first = true;
    while (!rest.isEmpty()) {
        // Continuations start under the text's first character.
        const QString line = first ? rest : indentText + rest;
        if (width(line) <= available) {
            pieces.append(line);
            break;
        }
        const qsizetype start = first ? 0 : indent;
        qsizetype fits = fittingLength(line, available, width);
        // Without this a continuation would consume nothing but its own indent, rest would stay
        // the same and the loop would not end.
        if (fits <= start)
            fits = start + 1;   // an indent wider than the page: one character at a time
        // The last blank at or before the fitting end that has text before it.
        qsizetype cut = -1;
        // Starts at fits itself, since a blank just after the fitting text is as good a place to
        // cut; stops above indent, because a cut inside the leading blanks would print no text.
        for (qsizetype i = fits; i > indent; --i) {
            if (i < line.size() && line.at(i) == QLatin1Char(' ')) {
                cut = i;
                break;
            }
        }
        qsizetype next;
        if (cut > indent) {
            next = cut;
        } else {
            cut = fits;   // one word wider than the page: broken where it must
            next = fits;
        }
        QString piece = line.left(cut);
        // A run of blanks before the cut is trimmed too, but the indent is kept.
        while (piece.size() > indent && piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        pieces.append(piece);
        // Blanks at the break are dropped, so the next piece starts with a word; if only blanks
        // were left, rest becomes empty and no blank piece follows.
        while (next < line.size() && line.at(next) == QLatin1Char(' '))
            ++next;
        rest = line.mid(next);
        first = false;
    }
    return pieces;
}

// Places the lines from top to bottom, y being the next free height on the last page. place() and
// startPage() call each other: a piece that does not fit starts a page, which places the head
// lines first, and the piece then follows below them.
QList<PrintPage> LayOutDocument(const PrintDocument &document, const PrintMetrics &metrics)
{
    QList<PrintPage> pages;
    pages.append(PrintPage());
    const qsizetype repeated = qBound<qsizetype>(0, document.repeatedLines, document.lines.size());
    qreal y = 0;
    // Set while a head is placed, so that a head taller than the page cannot start another page
    // from within startPage() and recurse without end.
    bool placingHead = false;

    // Declared before startPage, which captures it by reference, and assigned below; it must be
    // filled before the first page break.
    std::function<void(const PrintLine &, bool)> place;
    auto startPage = [&] {
        pages.append(PrintPage());
        y = 0;
        placingHead = true;
        for (qsizetype i = 0; i < repeated; ++i)
            place(document.lines.at(i), true);
        placingHead = false;
    };
    place = [&](const PrintLine &line, bool isRepeated) {
        const qreal height = metrics.lineSpacing(line.fontSize);
        const qreal left = PrintColumnOffset(line.column, metrics.averageCharWidth(line.fontSize));
        const auto width = [&](const QString &text) { return metrics.textWidth(text, line.fontSize); };
        // A column beyond the page starts the text at the left margin.
        const qreal x = left < metrics.pageWidth ? left : 0;
        const QStringList pieces = WrapPrintText(line.text, metrics.pageWidth - x, width);
        for (const QString &piece : pieces) {
            // The printer breaks pages: a line that does not fit goes on the
            // next; a page's head always stays on its page.
            if (!placingHead && y > 0 && y + height > metrics.pageHeight)
                startPage();
            pages.last().append({piece, x, y, line.fontSize, isRepeated});
            y += height;
        }
    };
    for (qsizetype i = 0; i < document.lines.size(); ++i)
        place(document.lines.at(i), false);
    return pages;
}

QString LegalNoticeText()
{
    return QStringLiteral("Copyright (C) The Alvora developers. Free software");
}

PrintContext PrintContext::current()
{
    // The clock is read once here, so the date and the time in the footer belong to the same
    // moment.
    return {ProductName(), LegalNoticeText(), Config().serviceUrl, QDateTime::currentDateTime()};
}

// Has to be called on an empty document, since every line present at its end becomes part of the
// repeated head.
void AddPageHeader(PrintDocument &document, const PrintContext &context)
{
    document.setFontSize(NoticeFontSize);
    document.addLine(QStringLiteral(" -- ") + context.productName + QStringLiteral("  ") + context.legalNotice
                         + QStringLiteral(" -- "),
                     HeaderColumn);
    document.setFontSize(BodyFontSize);
    document.addEmptyLine();
    document.addEmptyLine();
    document.repeatedLines = document.lines.size();
}

void AddTitleLine(PrintDocument &document, const PrintContext &context, const QString &titleSuffix)
{
    document.addLine(context.productName + titleSuffix, TitleColumn);
    document.addEmptyLine();
    document.addEmptyLine();
    // Widens the head to take in the title: after AddPageHeader() it grows from three lines to
    // six.
    document.repeatedLines = document.lines.size();
}

QString PageFooterText(const PrintContext &context)
{
    return QStringLiteral(" ------------------------- ") + QStringLiteral("End Doc ------ ")
        + context.printedAt.date().toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" @ ")
        + context.printedAt.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" ------------- ")
        + context.serviceUrl + QStringLiteral(" ------------- ");
}

// Added once, as the document's last lines, not at the foot of each page. The font size stays at
// NoticeFontSize afterwards, so body text should not follow.
void AddPageFooter(PrintDocument &document, const PrintContext &context)
{
    document.addEmptyLine();
    document.setFontSize(NoticeFontSize);
    document.addLine(PageFooterText(context));
}

std::optional<PrintDocument> BuildSessionDocument(const SessionPrint &session, const PrintContext &context)
{
    // A summary that lacks its parts would print a header over nothing; such
    // a document is not started at all.
    const qsizetype first = session.summary.indexOf(QLatin1Char(','));
    const qsizetype second = first < 0 ? -1 : session.summary.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return std::nullopt;
    // "A1,40.00,08-17-2003 @ 14:05" has its commas at 2 and 8, which gives "A1", "40.00" and the
    // rest as the moment; further commas would stay in that last part.
    const QString transactionId = session.summary.left(first);
    const QString amountToPay = session.summary.mid(first + 1, second - first - 1);
    const QString when = session.summary.mid(second + 1);
    const auto payment = HistoryPaymentLine(amountToPay, session.budget, session.paymentTotal);
    if (!payment)
        return std::nullopt;

    PrintDocument document;
    AddPageHeader(document, context);
    AddTitleLine(document, context, QStringLiteral(" - Current Session"));
    document.addLine(QStringLiteral("-- ") + when);
    document.addLine(HistoryTransactionLine(transactionId, session.budget));
    for (const HistoryGift &gift : session.gifts)
        document.addLine(HistoryGiftLine(gift));
    document.addLine(*payment);
    document.addEmptyLine();
    AddPageFooter(document, context);
    return document;
}

// Splits each history line at its commas into fields without their quotes; blanks before a field
// are skipped. The line a, "b,c"x,d gives a then b,c then d, and an empty line gives one empty
// field.
QStringList HistoryPrintFields(const QString &historyText)
{
    QStringList fields;
    for (const QString &line : TextFile::splitLines(historyText)) {
        const qsizetype n = line.size();
        qsizetype pos = 0;
        while (true) {
            while (pos < n && line.at(pos) == QLatin1Char(' '))
                ++pos;
            QString field;
            if (pos < n && line.at(pos) == QLatin1Char('"')) {
                // Quoted: up to the closing quote, commas included; anything
                // after it up to the next delimiter is dropped.
                const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
                // A quote that is never closed takes the rest of the line.
                const qsizetype end = close < 0 ? n : close;
                field = line.mid(pos + 1, end - pos - 1);
                pos = close < 0 ? n : line.indexOf(QLatin1Char(','), close + 1);
                if (pos < 0)
                    pos = n;
            } else {
                const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
                const qsizetype end = comma < 0 ? n : comma;
                field = line.mid(pos, end - pos);
                pos = end;
            }
            fields.append(field);
            // A comma at the very end does not stop here: pos is still on it, so one more, empty
            // field is added.
            if (pos >= n)
                break;
            ++pos;   // past the comma: a field follows, if only an empty one
        }
    }
    return fields;
}

PrintDocument BuildHistoryDocument(const QString &historyText, const PrintContext &context)
{
    PrintDocument document;
    AddPageHeader(document, context);
    AddTitleLine(document, context, QStringLiteral(" - Sessions History"));
    for (const QString &field : HistoryPrintFields(historyText))
        document.addLine(field, BodyColumn);
    AddPageFooter(document, context);
    return document;
}

std::optional<PrintDocument> BuildHistoryDocumentFromFile(const QString &historyPath, const PrintContext &context)
{
    const auto bytes = TextFile::readBytes(historyPath);
    if (!bytes)
        return std::nullopt;
    return BuildHistoryDocument(TextFile::decodeUtf8OrLatin1(*bytes), context);
}

// Has no title line, so only the three header lines repeat on further pages.
PrintDocument BuildMessageDocument(const MessagePrint &message, const PrintContext &context)
{
    PrintDocument document;
    AddPageHeader(document, context);
    document.addLine(message.fromCaption + QLatin1Char(' ') + message.sender, BodyColumn);
    document.addEmptyLine();
    document.addLine(message.toCaption + QLatin1Char(' ') + message.organization, BodyColumn);
    document.addEmptyLine();
    document.addLine(message.subjectCaption + QLatin1Char(' ') + message.subject, BodyColumn);
    document.addEmptyLine();
    QString body = message.body;
    // The pairs go first; replacing single CRs before them would turn each CR LF into two line
    // breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList bodyLines = body.split(QLatin1Char('\n'));
    // Only the first body line starts at BodyColumn, the others at the left margin. An empty body
    // still gives one empty line.
    for (qsizetype i = 0; i < bodyLines.size(); ++i)
        document.addLine(bodyLines.at(i), i == 0 ? BodyColumn : 1);
    AddPageFooter(document, context);
    return document;
}
