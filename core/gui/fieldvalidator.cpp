#include "core/gui/fieldvalidator.h"

#include <QClipboard>
#include <QComboBox>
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

QString keptText(const QObject *validator)
{
    return validator->property(KeptTextProperty).toString();
}

// Catches the multi-line box's paste keys and drops before the text is put
// in, so that a huge paste is refused without being laid out first.
class PlainTextGuard final : public QObject
{
public:
    PlainTextGuard(QPlainTextEdit *box, FieldTextValidator *validator)
        : QObject(box)
        , m_box(box)
        , m_validator(validator)
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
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
        } else if (watched == m_box->viewport() && event->type() == QEvent::Drop) {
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
        // Not Invalid: a box takes an invalid text the program sets as it
        // is. The text the box held is what stays, whichever way the new
        // one came.
        input = keptText(this);
        pos = qMin(pos, int(input.size()));
        refuse(problem);
        return Acceptable;
    }
    if (kept != input) {
        pos = m_quietFilter ? int(m_quietFilter(input.left(pos)).size()) : pos;
        input = kept;
    }
    return Acceptable;
}

void FieldTextValidator::refuse(FieldProblem problem) const
{
    // Shown once the edit is over: a message box opened inside the box's
    // own change would run events while the box is half-way.
    if (m_refusalPending || !m_refusal)
        return;
    m_refusalPending = true;
    const QString text = FieldProblemText(m_kind, problem);
    QTimer::singleShot(0, this, [this, text] {
        m_refusalPending = false;
        m_refusal(text);
    });
}

FieldTextValidator *GuardField(QLineEdit *box, FieldKind kind, FieldRefusal refusal)
{
    auto *validator = new FieldTextValidator(kind, std::move(refusal), box);
    validator->setProperty(KeptTextProperty, validator->accepted(box->text()));
    box->setValidator(validator);
    QObject::connect(box, &QLineEdit::textChanged, validator,
                     [validator](const QString &text) { validator->setProperty(KeptTextProperty, text); });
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
