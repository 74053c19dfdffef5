#pragma once

#include "records/printing.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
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
