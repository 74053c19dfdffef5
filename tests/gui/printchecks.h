// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/gui/printer.h"
#include "records/printing.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPrinter>
#include <QProcess>
#include <QList>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>

// What the printing tests compare: the text a PDF holds and the text a
// document was built from, both with blanks folded.

// One fixed context, so that headers and footers are the same in every run.
inline PrintContext fixedPrintContext()
{
    return {QStringLiteral("Alvora"), QStringLiteral("Copyright (C) Test"), QStringLiteral("http://127.0.0.1:8080/"),
            QDateTime(QDate(2003, 8, 17), QTime(14, 5, 33))};
}

// Runs one of poppler's tools and hands back its standard output.
inline bool runPoppler(const QString &program, const QStringList &arguments, QByteArray *out)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    *out = process.readAllStandardOutput();
    return true;
}

// The non-empty lines of the PDF's text, blanks folded.
inline QStringList pdfLines(const QString &path)
{
    QByteArray text;
    if (!runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, &text))
        return {QStringLiteral("<pdftotext failed>")};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        // Ligatures come back as one character ("ﬁ"); fold them to letters.
        const QString folded = line.normalized(QString::NormalizationForm_KC).simplified();
        if (!folded.isEmpty())
            lines.append(folded);
    }
    return lines;
}

// The document's non-empty texts, blanks folded as in pdfLines.
inline QStringList foldedTexts(const PrintDocument &document)
{
    QStringList lines;
    for (const QString &text : document.texts()) {
        if (!text.simplified().isEmpty())
            lines.append(text.simplified());
    }
    return lines;
}

// One word of a PDF as poppler places it, in points from the page's top left.
struct PdfWord
{
    int page = 0;
    qreal xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PdfWords
{
    bool ok = false;
    QList<QSizeF> pages;   // each page's size in points
    QList<PdfWord> words;
};

inline PdfWords pdfWords(const QString &path)
{
    PdfWords result;
    QByteArray html;
    if (!runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, &html))
        return result;
    static const QRegularExpression pattern(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = pattern.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const auto match = it.next();
        if (!match.captured(1).isEmpty()) {
            result.pages.append(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
            continue;
        }
        result.words.append({int(result.pages.size()) - 1, match.captured(3).toDouble(), match.captured(4).toDouble(),
                             match.captured(5).toDouble(), match.captured(6).toDouble(), match.captured(7)});
    }
    result.ok = !result.pages.isEmpty();
    return result;
}

// The words that reach outside the page less margin points on every side,
// as "page: word (xMin,yMin)-(xMax,yMax)".
inline QStringList wordsOutside(const PdfWords &pdf, qreal margin)
{
    // Glyph boxes are the font's, a little taller than the letters.
    constexpr qreal slack = 1.5;
    QStringList outside;
    for (const PdfWord &word : pdf.words) {
        const QSizeF page = pdf.pages.value(word.page);
        if (word.xMin < margin - slack || word.yMin < margin - slack || word.xMax > page.width() - margin + slack
            || word.yMax > page.height() - margin + slack)
            outside.append(QStringLiteral("%1: %2 (%3,%4)-(%5,%6)")
                               .arg(word.page + 1)
                               .arg(word.text)
                               .arg(word.xMin)
                               .arg(word.yMin)
                               .arg(word.xMax)
                               .arg(word.yMax));
    }
    return outside;
}

// The texts of laid-out pages, blanks folded as in pdfLines.
inline QStringList foldedTexts(const QList<PrintPage> &pages)
{
    QStringList lines;
    for (const PrintPage &page : pages) {
        for (const PlacedLine &line : page) {
            if (!line.text.simplified().isEmpty())
                lines.append(line.text.simplified());
        }
    }
    return lines;
}

// The document as SaveDocumentAsPdf lays it out.
inline QList<PrintPage> pdfLayout(const PrintDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    SetPrintMargins(printer);
    return LayOutForPrinter(document, printer);
}

// A name of exactly 60 letters and blanks; odd seeds give one long word.
inline QString sixtyLetterName(int seed)
{
    const QString word = QStringLiteral("Humanitarian");
    QString name;
    while (name.size() < 60)
        name += (seed % 2 == 0 && !name.isEmpty() ? QStringLiteral(" ") : QString()) + word;
    name.truncate(60);
    return name;
}

// 200 gifts with 60-letter names and both marks.
inline SessionPrint largeSession()
{
    SessionPrint session;
    session.summary = QStringLiteral("50700.5-523117-2003817A,2200.00,08-17-2003 @ 14:05");
    session.budget = *Money::fromWhole(2000);
    session.paymentTotal = *Money::fromWhole(2200);
    for (int i = 0; i < 200; ++i) {
        const QString from = sixtyLetterName(i + 1);
        session.gifts.append(*HistoryGift::fromRow(sixtyLetterName(i), QStringLiteral("10.00"),
                                                   QStringLiteral("Stand-alone"), from,
                                                   QStringLiteral("%1,10.00,Stand-alone,%2,1,1").arg(i + 1).arg(from)));
    }
    return session;
}
