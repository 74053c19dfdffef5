#include "records/printing.h"

#include "core/config.h"
#include "core/textfile.h"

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

qreal PrintColumnOffset(int column, qreal averageCharWidth)
{
    return (qMax(column, 1) - 1) * averageCharWidth;
}

QString LegalNoticeText()
{
    return QStringLiteral("Copyright (C) The Alvora developers. Free software");
}

PrintContext PrintContext::current()
{
    return {ProductName(), LegalNoticeText(), Config().serviceUrl, QDateTime::currentDateTime()};
}

void AddPageHeader(PrintDocument &document, const PrintContext &context)
{
    document.setFontSize(NoticeFontSize);
    document.addLine(QStringLiteral(" -- ") + context.productName + QStringLiteral("  ") + context.legalNotice
                         + QStringLiteral(" -- "),
                     HeaderColumn);
    document.setFontSize(BodyFontSize);
    document.addEmptyLine();
    document.addEmptyLine();
}

void AddTitleLine(PrintDocument &document, const PrintContext &context, const QString &titleSuffix)
{
    document.addLine(context.productName + titleSuffix, TitleColumn);
    document.addEmptyLine();
    document.addEmptyLine();
}

QString PageFooterText(const PrintContext &context)
{
    return QStringLiteral(" ------------------------- ") + QStringLiteral("End Doc ------ ")
        + context.printedAt.date().toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" @ ")
        + context.printedAt.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" ------------- ")
        + context.serviceUrl + QStringLiteral(" ------------- ");
}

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
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList bodyLines = body.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < bodyLines.size(); ++i)
        document.addLine(bodyLines.at(i), i == 0 ? BodyColumn : 1);
    AddPageFooter(document, context);
    return document;
}
