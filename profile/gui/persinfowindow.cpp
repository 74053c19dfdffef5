// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/gui/persinfowindow.h"
#include "core/gui/fieldtextvalidator.h"
#include "core/gui/placement.h"

#include "catalogue/gui/countrymenu.h"
#include "core/scrambler.h"
#include "core/gui/messagebox.h"
#include "core/config.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keys that edit or move inside a box without typing a character. Some
// platforms give them a text (Delete arrives as "\x7f" under X11); they are
// never held to the key filter.
bool isEditingKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Escape:   // the dialog's Cancel, not a character
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    // Undo, cut, paste and the like; pasted text is held to the filter by
    // textEdited instead.
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::SelectAll, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::Deselect}) {
        if (event->matches(editing))
            return true;
    }
    return false;
}

// The character a key press types, as the key filter sees it; a null QChar
// for keys that type nothing (editing and moving keys, function keys).
QChar typedChar(const QKeyEvent *event)
{
    if (isEditingKey(event))
        return QChar();
    if (event->key() == Qt::Key_Backspace)
        return BackspaceChar;
    // Enter types nothing: it goes on to the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QChar();
    const QString text = event->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

} // namespace

PersInfoWindow::PersInfoWindow(const DataPaths &paths, QWidget *parent)
    : QDialog(parent)
    , m_paths(paths)
{
    setObjectName(QStringLiteral("frmPersInfo"));
    setWindowTitle(tr(" Contact Information"));
    setWindowModality(Qt::NonModal);

    auto *grid = new QGridLayout;
    for (int i = 0; i < ContactFieldCount; ++i) {
        Label1[i] = new QLabel(ContactFieldCaption(i), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setTextFormat(Qt::PlainText);
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Label1[i]->setBuddy(Text1[i]);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Text1[i], i, 1);
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { textChanged(i); });
        // Pasted, dropped and stored text is held to the field's rule; what
        // the keys would never type goes quietly, since commas and carets
        // would split the stored record. The country box takes the picker's
        // list names as they stand.
        FieldTextValidator *rule = GuardField(Text1[i], FieldKind::ContactField, ShowInputError);
        if (i != CountryField)
            rule->setQuietFilter([i](const QString &text) { return StripRefusedContactChars(i, text); });
        // After the guard: the last filter installed sees a key first, and
        // the key filter drops a refused key without a word.
        Text1[i]->installEventFilter(this);
    }
    Text1[FullNameField]->setToolTip(tr("Your name"));

    // The picker lies over the country box, which keeps the text others read.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Completion is our own (countryTyped): each key extends the typed name
    // instead of jumping to the first entry with that letter.
    Combo1->setCompleter(nullptr);
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    grid->addWidget(Combo1, CountryField, 1);
    Text1[CountryField]->hide();
    Label1[CountryField]->setBuddy(Combo1);
    // The buddy names the picker, but not its edit box, which has the focus;
    // both carry the caption so a screen reader never meets a nameless box.
    const QString countryCaption = ContactFieldCaption(CountryField).remove(QLatin1Char('&'));
    Combo1->setAccessibleName(countryCaption);
    Combo1->lineEdit()->setAccessibleName(countryCaption);
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { countryPicked(); });
    connect(Combo1, &QComboBox::activated, this, [this] { countryPicked(); });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, &PersInfoWindow::countryTyped);
    GuardField(Combo1, FieldKind::ContactField, ShowInputError);

    Check1 = new QCheckBox(tr("I want to participate in the Donors Ranking (optional)"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(tr("Consult the Help before check marking this option"));
    // Every change the donor makes, by mouse or by the space bar, is stored:
    // a box toggled from the keyboard must not show a choice that is not kept.
    connect(Check1, &QCheckBox::clicked, this, [this] { rankingReleased(); });

    Label2 = new QLabel(tr("* All fields must be complteted"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);

    Command1[1] = new QPushButton(tr("&Ok"), this);
    Command1[1]->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1[1]->setDefault(true);
    Command1[1]->setObjectName(QStringLiteral("Command1_1"));
    Command1[1]->setEnabled(false);
    Command1[0] = new QPushButton(tr("&Cancel"), this);
    Command1[0]->setAutoDefault(true);
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    connect(Command1[1], &QPushButton::clicked, this, [this] { okClick(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { cancelClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label2);
    buttons->addStretch();
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(Check1);
    column->addLayout(buttons);

    setTabOrder(Text1[StateField], Text1[PostalCodeField]);
    setTabOrder(Text1[PostalCodeField], Combo1);
    setTabOrder(Combo1, Text1[EmailField]);

    load();
}

PersInfoWindow::~PersInfoWindow()
{
    // The picker reports an activation while QWidget's destructor hides the
    // window, when this object is no longer a PersInfoWindow.
    Combo1->disconnect(this);
    Combo1->lineEdit()->disconnect(this);
    Combo1->removeEventFilter(this);
    Combo1->lineEdit()->removeEventFilter(this);
}

void PersInfoWindow::load()
{
    // Filling an editable box makes its first entry current; the picker
    // starts empty, like the country box it mirrors.
    m_syncingCountry = true;
    m_countryNamesRead = LoadCountryNames(m_paths, Combo1);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    m_syncingCountry = false;
}

void PersInfoWindow::edit(const ContactDetails &details, bool ranking)
{
    // A field that no box would take stays empty, and the donor is told once,
    // after the edit has begun; the owner has left such a stored field out
    // already, so this catches only what reaches the dialog from elsewhere.
    const QStringList given = details.fields();
    bool dropped = false;
    for (int i = 0; i < ContactFieldCount; ++i) {
        const auto *rule = qobject_cast<const FieldTextValidator *>(Text1[i]->validator());
        FieldProblem problem = FieldProblem::None;
        const QString text = rule ? rule->accepted(given.at(i), &problem) : given.at(i);
        dropped = dropped || problem != FieldProblem::None;
        Text1[i]->setText(text);
    }
    if (dropped)
        QTimer::singleShot(0, this, [] { ShowInputError(QCoreApplication::translate("ContactInfo", StoredContactUnusableText)); });
    Check1->setChecked(ranking);
}

void PersInfoWindow::setOwner(QWidget *owner)
{
    m_owner = owner;
    // Its owner takes no input while the details are asked for.
    TieToOwner(this, owner, Qt::WindowModal);
}

void PersInfoWindow::open(std::optional<quint8> reason)
{
    if (reason)
        m_reason = *reason;
    if (m_owner)
        m_owner->setEnabled(false);
    updateGeometry();
    PlaceOverOwnerOnce(this, m_owner);
    show();
    raise();
    activateWindow();
}

std::optional<ContactOkAction> PersInfoWindow::ask(std::optional<quint8> reason)
{
    // An ask while one is open (the dialog is not modal) joins the first.
    const bool nested = m_asking;
    if (!nested) {
        m_asking = true;
        m_askResult.reset();
    }
    QPointer<PersInfoWindow> self(this);
    open(reason);
    if (isVisible()) {
        QEventLoop loop;
        connect(this, &PersInfoWindow::closed, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!self)
        return std::nullopt;
    const std::optional<ContactOkAction> result = m_askResult;
    if (!nested) {
        m_asking = false;
        m_askResult.reset();
    }
    return result;
}

QStringList PersInfoWindow::fields() const
{
    QStringList result;
    for (const QLineEdit *box : Text1)
        result.append(box->text());
    return result;
}

void PersInfoWindow::FillContactFields(const QString &plainRecord)
{
    const QStringList parsed = ParseContactRecord(plainRecord);
    for (int i = 0; i < parsed.size(); ++i)
        Text1[i]->setText(parsed.at(i));
}

void PersInfoWindow::textChanged(int index)
{
    if (index == CountryField && !m_syncingCountry && Combo1->currentText() != Text1[index]->text()) {
        m_syncingCountry = true;
        Combo1->setEditText(Text1[index]->text());
        m_syncingCountry = false;
    }
    updateOkEnabled();
}

void PersInfoWindow::updateOkEnabled()
{
    Command1[1]->setEnabled(IsContactOkEnabled(m_reason, fields()));
}

void PersInfoWindow::countryPicked()
{
    if (m_syncingCountry)
        return;
    // The picker's own text may be typed or pasted: keep what reaches the
    // country box to the characters the box itself accepts. A name of the
    // list is taken as it stands ("Guinea-Bissau", "Cote d'Ivoire").
    const QString picked = Combo1->currentText();
    const QString text = Combo1->findText(picked, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0
        ? picked
        : StripRefusedContactChars(CountryField, picked);
    if (Text1[CountryField]->text() == text)
        return;
    m_syncingCountry = true;
    Text1[CountryField]->setText(text);
    m_syncingCountry = false;
    updateOkEnabled();
}

void PersInfoWindow::countryTyped(const QString &text)
{
    // Deleting must not bring back what was just deleted.
    if (text.isEmpty() || m_countryDeleting)
        return;
    for (int i = 0; i < Combo1->count(); ++i) {
        const QString entry = Combo1->itemText(i);
        if (!entry.startsWith(text, Qt::CaseInsensitive))
            continue;
        QLineEdit *edit = Combo1->lineEdit();
        if (edit->text() != entry)
            Combo1->setEditText(entry);
        // The completed rest stays selected, so the next key replaces it.
        edit->setSelection(int(text.size()), int(entry.size() - text.size()));
        return;
    }
}

void PersInfoWindow::rankingReleased()
{
    emit rankingChanged(Check1->isChecked());
    if (Check1->isChecked() && onShowDonorsRanking) {
        setEnabled(false);
        onShowDonorsRanking();
    }
}

void PersInfoWindow::okClick()
{
    const QStringList current = fields();
    if (!HasFirstAndLastName(current.at(FullNameField))) {
        ShownMessage message;
        message.title = ProductName();
        message.text = QCoreApplication::translate("ContactInfo", NameRequiredText);
        message.icon = QMessageBox::NoIcon;
        message.buttons = QMessageBox::Ok;
        ShowMessageBox(message);
        return;
    }

    emit confirmed(ContactDetails::fromFields(current));

    const ContactOkAction action = DecideContactOkAction(m_reason, current);
    m_reason = ReasonMenu;
    // The owner is usable again before the caller acts, so that what it sets
    // reaches the session as the donor's own clicks do.
    if (m_owner)
        m_owner->setEnabled(true);
    if (m_asking)
        m_askResult = action;
    else
        emit accepted(action, current.at(FullNameField));
    closeDialog();
}

void PersInfoWindow::cancelClick()
{
    closeDialog();
}

void PersInfoWindow::closeDialog()
{
    if (m_owner)
        m_owner->setEnabled(true);
    const bool wasShown = isVisible();
    hide();
    // The keys go back to the main window, also without a window manager.
    if (m_owner && m_owner->isVisible())
        m_owner->activateWindow();
    if (wasShown)
        emit closed();
}

void PersInfoWindow::closeEvent(QCloseEvent *event)
{
    // Never destroyed, only hidden; the edits are dropped.
    event->ignore();
    closeDialog();
}

void PersInfoWindow::reject()
{
    cancelClick();
}

void PersInfoWindow::showEvent(QShowEvent *event)
{
    // The reason may have changed since the boxes last did: opened for a
    // certificate, Ok needs all seven fields even if one was enough before.
    updateOkEnabled();
    QDialog::showEvent(event);
}

bool PersInfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < ContactFieldCount; ++i) {
        if (watched != Text1[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, Text1[i], [box = Text1[i]] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QChar typed = typedChar(key);
            if (!typed.isNull() && !AcceptContactKey(i, Text1[i]->text(), typed))
                return true;
        }
        return false;
    }
    if (watched == Combo1 || (Combo1 && watched == Combo1->lineEdit())) {
        // The combo box hands its key events to its edit box directly, so a
        // key may be seen here twice; the flag holds for the edit it makes.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            m_countryDeleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        } else if (event->type() == QEvent::FocusOut && watched == Combo1) {
            countryPicked();
        }
    }
    return QDialog::eventFilter(watched, event);
}
