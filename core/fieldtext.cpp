// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fieldtext.h"

#include <QCoreApplication>

namespace {

// One-line fields hold what a donor types as a name or an address; nothing
// of the program shows or keeps more.
constexpr int OneLineMaxLength = 200;
// A relayed message travels in the query of one GET request; at up to nine
// bytes a character once encoded, this many fit in the request the service
// accepts (8 KiB) beside the other values.
constexpr int MessageBodyMaxLength = 800;

bool isLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool isDirectionControl(char16_t c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

int FieldMaxLength(FieldKind kind)
{
    return kind == FieldKind::MessageBody ? MessageBodyMaxLength : OneLineMaxLength;
}

FieldProblem CheckFieldText(FieldKind kind, QStringView text)
{
    const bool message = kind == FieldKind::MessageBody;
    // What a message text keeps: its lines and tabs.
    auto partOfMessage = [message](char16_t c) {
        return message && (c == u'\r' || c == u'\n' || c == u'\t' || c == 0x2028 || c == 0x2029);
    };
    // Line ends first: the commonest paste, and the worst.
    if (!message) {
        for (const QChar ch : text) {
            if (isLineEnd(ch.unicode()))
                return FieldProblem::LineEnd;
        }
    }
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (partOfMessage(c))
            continue;
        if (isControl(c) || isLineEnd(c))
            return FieldProblem::Control;
        if (isDirectionControl(c))
            return FieldProblem::Direction;
        if (c == u',' && (kind == FieldKind::FromName || kind == FieldKind::ContactField))
            return FieldProblem::Comma;
        if (c == u'^' && kind == FieldKind::ContactField)
            return FieldProblem::Caret;
    }
    if (text.size() > FieldMaxLength(kind))
        return FieldProblem::TooLong;
    return FieldProblem::None;
}

QString FieldProblemText(FieldKind kind, FieldProblem problem)
{
    switch (problem) {
    case FieldProblem::None:
        return {};
    case FieldProblem::Comma:
        return QCoreApplication::translate("FieldText", "A name cannot hold a comma. Please type it without one.");
    case FieldProblem::Caret:
        return QCoreApplication::translate("FieldText", "This text cannot hold a ^. Please type it without one.");
    case FieldProblem::LineEnd:
        return QCoreApplication::translate("FieldText", "This text cannot hold a line break. Please type it on one line.");
    case FieldProblem::Control:
        return QCoreApplication::translate("FieldText", "This text holds control characters. Please type it without them.");
    case FieldProblem::Direction:
        return QCoreApplication::translate("FieldText", "This text holds characters that change the writing direction. "
                              "Please type it without them.");
    case FieldProblem::TooLong:
        return QCoreApplication::translate("FieldText", "This text is too long. Please type at most %1 characters.")
            .arg(FieldMaxLength(kind));
    }
    return {};
}

QString OnOneLine(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isLineEnd(text[from].unicode()))
        ++from;
    while (to > from && isLineEnd(text[to - 1].unicode()))
        --to;
    QString line;
    line.reserve(to - from);
    bool inBreak = false;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (isLineEnd(c.unicode())) {
            inBreak = true;
            continue;
        }
        if (inBreak)
            line += QLatin1Char(' ');
        inBreak = false;
        line += c;
    }
    return line;
}
