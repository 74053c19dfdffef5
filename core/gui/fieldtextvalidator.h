// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/fieldtext.h"

#include <QPointer>
#include <QString>
#include <QValidator>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Shows a refusal to the donor (the window's input-error box).
using FieldRefusal = std::function<void(const QString &text)>;

// Holds a box to its field's rule. An edit that breaks it (a typed key, a
// paste by key, menu or paste(), a drop) is refused whole: the box keeps its
// text as before and the donor is told why, once the edit has ended. A quiet
// filter, when given, first takes out what the box's keys would never type
// (as the key filter of that box would), without a word.
class FieldTextValidator final : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldTextValidator)

public:
    FieldTextValidator(FieldKind kind, FieldRefusal refusal, QObject *parent = nullptr);

    FieldKind kind() const { return m_kind; }
    void setQuietFilter(std::function<QString(const QString &)> filter) { m_quietFilter = std::move(filter); }

    State validate(QString &input, int &pos) const override;
    // What the box may keep of a text put in by the program (stored data):
    // the quietly filtered text, or nothing when it breaks the rule.
    QString accepted(const QString &text, FieldProblem *problem = nullptr) const;
    // Tells the donor, after the event in hand, unless a refusal is waiting.
    void refuse(FieldProblem problem) const;

private:
    FieldKind m_kind;
    FieldRefusal m_refusal;
    std::function<QString(const QString &)> m_quietFilter;
};

// Puts the validator on the box. Texts the program sets (setText, a chosen
// list entry) bypass a validator in Qt; those that break the rule are taken
// out again at once and reported the same way, so the box never holds one.
FieldTextValidator *GuardField(QLineEdit *box, FieldKind kind, FieldRefusal refusal);
FieldTextValidator *GuardField(QComboBox *box, FieldKind kind, FieldRefusal refusal);
// A multi-line box: the same rule for what is typed, pasted, dropped or set.
FieldTextValidator *GuardField(QPlainTextEdit *box, FieldKind kind, FieldRefusal refusal);
