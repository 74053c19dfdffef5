// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// What text the donor may put into a field that ends up in a record, a
// notice, the settings or a file. The records and the notice are lists
// joined by commas and lines ended by CR LF, and the service reads them so;
// a name that carries a separator, a line end, a control character or a
// direction override would split, forge or disguise a record. One rule for
// every box and every stored value read back.
enum class FieldKind {
    FromName,       // the name a donation goes out under: From cell, records, notice, othernames.dat
    ContactField,   // one of the seven contact details: the contact record and the notice's contact code
    SingleLine,     // other one-line texts sent through the relay (subject, friend's name and address)
    MessageBody,    // a relayed message text: line ends and tabs are part of it
};

enum class FieldProblem {
    None,
    Comma,          // the records' and the notice's field separator
    Caret,          // the contact record's field end
    LineEnd,        // CR, LF and the other line and paragraph separators
    Control,        // U+0000–U+001F, U+007F–U+009F; a message text keeps its tabs, CR and LF
    Direction,      // bidirectional embeddings, overrides and isolates (U+202A–U+202E, U+2066–U+2069)
    TooLong,
};

// The most characters a field of the kind holds.
int FieldMaxLength(FieldKind kind);

// The first reason the text may not stand in the field, None when it may.
FieldProblem CheckFieldText(FieldKind kind, QStringView text);
inline bool IsFieldTextAllowed(FieldKind kind, QStringView text)
{
    return CheckFieldText(kind, text) == FieldProblem::None;
}

// The refusal the donor reads; empty for None.
QString FieldProblemText(FieldKind kind, FieldProblem problem);

// A pasted text for a one-line search box: line ends at either end go, and
// each run of them inside becomes one blank, so that a copied line or name
// still finds what it names.
QString OnOneLine(QStringView text);
