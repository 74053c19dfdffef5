// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/fieldtextvalidator.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace {

// The text a box holds now, the only text a refused edit can go back to.
constexpr auto KeptTextProperty = "fieldTextKept";

// One edit may pass from box to box (the country picker fills the country
// box): the donor reads one refusal for it, not one per box.
bool refusalPending = false;

QString keptText(const QObject *validator)
{
    return validator->property(KeptTextProperty).toString();
}

// Refuses a typed key before the box takes it in: a box refusing the key
// itself would still complete the unchanged text from its list, as if the
// donor had typed on.
class TypedKeyGuard final : public QObject
{
public:
    TypedKeyGuard(QLineEdit *box, FieldTextValidator *validator)
        : QObject(box)
        , m_box(box)
        , m_validator(validator)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // What the box would insert: not the editing keys, not shortcuts.
        if (typed.isEmpty() || (key->modifiers() & Qt::ControlModifier)
            || !(typed.at(0).isPrint() || typed.at(0).category() == QChar::Other_Format))
            return QObject::eventFilter(watched, event);
        QString after = m_box->text();
        if (m_box->hasSelectedText())
            after.replace(m_box->selectionStart(), m_box->selectedText().size(), typed);
        else
            after.insert(m_box->cursorPosition(), typed);
        FieldProblem problem = FieldProblem::None;
        m_validator->accepted(after, &problem);
        if (problem == FieldProblem::None)
            return QObject::eventFilter(watched, event);
        m_validator->refuse(problem);
        return true;
    }

private:
    QLineEdit *m_box;
    FieldTextValidator *m_validator;
};

// Catches the multi-line box's paste keys and drops before the text is put
// in, so that a huge paste is refused without being laid out first.
class PlainTextGuard final : public QObject
{
public:
    PlainTextGuard(QPlainTextEdit *box, FieldTextValidator *validator)
        : QObject(box)
        , m_box(box)
        , m_viewport(box->viewport())
        , m_validator(validator)
    {
        box->installEventFilter(this);
        m_viewport->installEventFilter(this);
        m_kept = box->toPlainText();
        connect(box, &QPlainTextEdit::textChanged, this, &PlainTextGuard::changed);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QString inserted;
        bool inserting = false;
        if (watched == m_box && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            inserted = QGuiApplication::clipboard()->text();
            inserting = true;
        // The viewport kept from the start: while the box is being destroyed
        // its children still send events, and the box is no longer one.
        } else if (watched == m_viewport && event->type() == QEvent::Drop) {
            const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
            inserting = data && data->hasText();
            if (inserting)
                inserted = data->text();
        }
        if (!inserting)
            return QObject::eventFilter(watched, event);
        const QTextCursor cursor = m_box->textCursor();
        const QString text = m_box->toPlainText();
        const QString after = text.left(cursor.selectionStart()) + inserted + text.mid(cursor.selectionEnd());
        const FieldProblem problem = CheckFieldText(m_validator->kind(), after);
        if (problem == FieldProblem::None)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Drop)
            static_cast<QDropEvent *>(event)->ignore();
        m_validator->refuse(problem);
        return true;
    }

private:
    void changed()
    {
        if (m_restoring)
            return;
        const QString text = m_box->toPlainText();
        const FieldProblem problem = CheckFieldText(m_validator->kind(), text);
        if (problem == FieldProblem::None) {
            m_kept = text;
            return;
        }
        // Typed past the end, pasted from the menu, or set: back to the last
        // text that was allowed, with the caret where it can be.
        const int position = m_box->textCursor().position();
        m_restoring = true;
        m_box->setPlainText(m_kept);
        m_restoring = false;
        QTextCursor cursor = m_box->textCursor();
        cursor.setPosition(qMin(position, int(m_kept.size())));
        m_box->setTextCursor(cursor);
        m_validator->refuse(problem);
    }

    QPlainTextEdit *m_box;
    QWidget *m_viewport;
    FieldTextValidator *m_validator;
    QString m_kept;
    bool m_restoring = false;
};

} // namespace

FieldTextValidator::FieldTextValidator(FieldKind kind, FieldRefusal refusal, QObject *parent)
    : QValidator(parent)
    , m_kind(kind)
    , m_refusal(std::move(refusal))
{
}

QString FieldTextValidator::accepted(const QString &text, FieldProblem *problem) const
{
    const QString filtered = m_quietFilter ? m_quietFilter(text) : text;
    const FieldProblem found = CheckFieldText(m_kind, filtered);
    if (problem)
        *problem = found;
    return found == FieldProblem::None ? filtered : QString();
}

QValidator::State FieldTextValidator::validate(QString &input, int &pos) const
{
    FieldProblem problem = FieldProblem::None;
    const QString kept = accepted(input, &problem);
    if (problem != FieldProblem::None) {
        // An edit the box undoes whole; a text the program sets is taken
        // out again by GuardField.
        refuse(problem);
        return Invalid;
    }
    if (kept != input) {
        pos = int(m_quietFilter(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}

void FieldTextValidator::refuse(FieldProblem problem) const
{
    // Shown once the edit is over: a message box opened inside the box's
    // own change would run events while the box is half-way.
    if (refusalPending || !m_refusal)
        return;
    refusalPending = true;
    const QString text = FieldProblemText(m_kind, problem);
    // Not tied to this box: the flag must clear even when the box goes first.
    QTimer::singleShot(0, QCoreApplication::instance(), [refusal = m_refusal, text] {
        refusalPending = false;
        refusal(text);
    });
}

FieldTextValidator *GuardField(QLineEdit *box, FieldKind kind, FieldRefusal refusal)
{
    auto *validator = new FieldTextValidator(kind, std::move(refusal), box);
    validator->setProperty(KeptTextProperty, validator->accepted(box->text()));
    box->setValidator(validator);
    new TypedKeyGuard(box, validator);
    QObject::connect(box, &QLineEdit::textChanged, validator, [box, validator](const QString &text) {
        FieldProblem problem = FieldProblem::None;
        validator->accepted(text, &problem);
        if (problem == FieldProblem::None) {
            validator->setProperty(KeptTextProperty, text);
            return;
        }
        box->setText(keptText(validator));
        validator->refuse(problem);
    });
    if (!IsFieldTextAllowed(kind, box->text()))
        box->setText(keptText(validator));
    return validator;
}

FieldTextValidator *GuardField(QComboBox *box, FieldKind kind, FieldRefusal refusal)
{
    if (!box->lineEdit())
        return nullptr;
    // The list's entries reach the edit box through its setText.
    return GuardField(box->lineEdit(), kind, std::move(refusal));
}

FieldTextValidator *GuardField(QPlainTextEdit *box, FieldKind kind, FieldRefusal refusal)
{
    auto *validator = new FieldTextValidator(kind, std::move(refusal), box);
    new PlainTextGuard(box, validator);
    return validator;
}
