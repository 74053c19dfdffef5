// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/sessioncontroller.h"

#include "core/gui/buttongroup.h"
#include "core/gui/desktoplook.h"
#include "core/gui/fieldtextvalidator.h"
#include "shell/gui/captionfit.h"
#include "shell/gui/windowsessionprompts.h"

#include "catalogue/organizationmodel.h"
#include "core/gui/messagebox.h"
#include "session/rates.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/organizationview.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace {

int checkedIndex(QRadioButton *const *buttons, int count)
{
    for (int i = 0; i < count; ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return i;
    }
    return -1;
}

void setChecked(QRadioButton *const *buttons, int count, int index, QButtonGroup *group)
{
    if (index < 0) {
        if (checkedIndex(buttons, count) >= 0)
            DeselectAll(group);
        return;
    }
    if (index < count && buttons[index] && !buttons[index]->isChecked())
        buttons[index]->setChecked(true);
}

void setText(QLineEdit *box, const QString &text)
{
    if (box && box->text() != text)
        box->setText(text);
}

void setLabel(QLabel *label, const QString &text)
{
    if (label && label->text() != text)
        label->setText(text);
}

// A control's own enabled state, whatever its window's: a dialog that keeps
// the main window disabled must not make every control read as disabled.
bool ownEnabled(const QWidget *widget)
{
    return widget && widget->isEnabledTo(widget->window());
}

void setEnabled(QWidget *widget, bool on)
{
    if (widget && ownEnabled(widget) != on)
        widget->setEnabled(on);
}

void setEnabled(QAction *action, bool on)
{
    if (action && action->isEnabled() != on)
        action->setEnabled(on);
}

void setMark(QAction *action, bool on)
{
    if (!action)
        return;
    if (on && !action->isCheckable())
        action->setCheckable(true);
    if (action->isChecked() != on)
        action->setChecked(on);
}

void setBudgetFont(QLineEdit *box, bool bold)
{
    DesktopLook::setScaledFont(box, bold ? 9 : 8, bold ? QFont::Bold : QFont::Normal);
}

// Keys that move the list's selection: releasing one picks the row as a
// left click does, so the list can be used without a mouse.
bool isRowKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether a key is the shortcut of one of the window's menu items, which
// must win over what a box would do with it. Select-all is the exception:
// inside a text box Ctrl+A selects the text, as everywhere on the desktop,
// and opens About elsewhere.
bool isMenuShortcut(const QWidget &window, const QKeyEvent *key)
{
    if (key->matches(QKeySequence::SelectAll))
        return false;
    const QKeySequence pressed(key->keyCombination());
    const auto actions = window.findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (!action->shortcut().isEmpty() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

// The Budget and Donation boxes hold only what their keys may type: a
// pasted or dropped text is filtered in the box before it shows, so the box
// shows what will be entered. The session's own texts (with separators)
// pass while the controls are drawn.
class BoxTextValidator final : public QValidator
{
public:
    BoxTextValidator(const bool &drawing, QObject *parent)
        : QValidator(parent)
        , m_drawing(drawing)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_drawing)
            return Acceptable;
        const QString kept = DonationSession::filterBoxText(input);
        if (kept != input) {
            pos = int(DonationSession::filterBoxText(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }

private:
    const bool &m_drawing;
};

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

// ---- controller ----

SessionController::SessionController(MainWindow &window, Rates &rates, SessionPrompts *prompts)
    : QObject(&window)
    , m_window(window)
{
    if (!prompts) {
        m_ownPrompts = std::make_unique<WindowSessionPrompts>(window);
        prompts = m_ownPrompts.get();
    }
    m_session = std::make_unique<DonationSession>(*window.organizations(), *prompts, rates);
    // The names the box was filled with before the session existed.
    m_session->comboItemsChanged(comboItems(window.Combo1));
    m_session->selectRow(window.ListView1->selectedRow());
    connect(m_session.get(), &DonationSession::changed, this, &SessionController::redraw);
    connect(m_session.get(), &DonationSession::restarted, this, &SessionController::sessionRestarted);
    // The hint box is as wide as its longest hint needs, from the start.
    CaptionFit::setTextsShown(window.Label6, [] {
        QStringList hints {SessionState().hintText};
        for (int number = 1; number < 20; ++number) {
            for (const QString &unit : {QStringLiteral("$"), QStringLiteral("%")}) {
                if (const QString hint = HintText(number, unit); !hint.isEmpty())
                    hints << hint;
            }
        }
        return hints;
    });
    window.applyLayout();
    redraw();
    connectControls();
}

SessionController::~SessionController()
{
    // The session goes first; nothing it tells may reach this half-gone one.
    if (m_session)
        disconnect(m_session.get(), nullptr, this, nullptr);
}

void SessionController::redraw()
{
    drawControls();
    // Moving the focus runs the boxes' focus rules, which are steps of their
    // own: only once the session's step has ended.
    if (!m_session->busy())
        applyFocus();
}

void SessionController::sessionRestarted()
{
    setEnabled(m_window.mnuChgPayMethod, true);
}

void SessionController::applyRateToolTips()
{
    const Rates &rates = m_session->rates();
    if (m_window.Option2[0]->toolTip() != rates.poolToolTip)
        m_window.Option2[0]->setToolTip(rates.poolToolTip);
    if (m_window.Option2[1]->toolTip() != rates.standAloneToolTip)
        m_window.Option2[1]->setToolTip(rates.standAloneToolTip);
}

void SessionController::drawControls()
{
    MainWindow &w = m_window;
    const SessionState &v = m_session->state();
    const bool wasApplying = m_applying;
    m_applying = true;

    setText(w.Text1[0], v.budgetText);
    setText(w.Text1[1], v.balanceText);
    setText(w.Text1[2], v.donationText);
    setEnabled(w.Text1[0], v.budgetEnabled);
    setEnabled(w.Text1[2], v.donationEnabled);
    setBudgetFont(w.Text1[0], v.budgetBold);
    Colours::setBackground(w.Text1[0], Colours::fromOle(v.budgetBack));
    Colours::setBackground(w.Text1[1], Colours::fromOle(v.balanceBack));
    Colours::setForeground(w.Text1[1], Colours::fromOle(v.balanceFore));

    const bool deducted = v.feeHandling == FeeHandling::Deduct;
    const bool percent = v.entryMode == EntryMode::PercentOfBalance;
    setChecked(w.Option1, 3, int(v.donorName), w.Option1Group);
    setChecked(w.Option2, 2, v.delivery == Delivery::DonorsPool ? 0 : 1, w.Option2Group);
    setChecked(w.Option3, 2, deducted ? 1 : 0, w.Option3Group);
    for (int i = 0; i < 3; ++i)
        setEnabled(w.Option1[i], v.donorNameEnabled);
    for (int i = 0; i < 2; ++i) {
        setEnabled(w.Option2[i], v.deliveryEnabled);
        setEnabled(w.Option3[i], v.feeOptionEnabled);
    }
    applyRateToolTips();

    if (w.Check1->isChecked() != v.proof)
        w.Check1->setChecked(v.proof);
    setEnabled(w.Check1, v.proofEnabled);
    if (w.Check2->isChecked() != v.certificate)
        w.Check2->setChecked(v.certificate);
    setEnabled(w.Check2, v.certificateEnabled);

    if (comboItems(w.Combo1) != v.comboItems) {
        w.Combo1->clear();
        w.Combo1->addItems(v.comboItems);
    }
    if (w.Combo1->currentText() != v.comboText)
        w.Combo1->setEditText(v.comboText);
    setEnabled(w.Combo1, v.comboEnabled);

    setMark(w.mnuDirectCurr, !percent);
    setMark(w.mnuPercentBal, percent);
    setMark(w.mnuAddFees, !deducted);
    setMark(w.mnuDeductFees, deducted);
    setMark(w.mnuRound, v.roundTotals);
    setEnabled(w.mnuAddFees, v.feeMenusEnabled);
    setEnabled(w.mnuDeductFees, v.feeMenusEnabled);
    setEnabled(w.mnuDistribFavs, v.distributeEnabled);
    setEnabled(w.mnuPrntSession, v.printSessionEnabled);
    for (QAction *item : {w.mnuMoreInfo, w.mnuContactThem, w.mnuGotheirWeb, w.MMTellMe, w.MMContactThem, w.MMGoWeb})
        setEnabled(item, v.organizationMenusEnabled);

    setLabel(w.Label3, v.unit());
    setLabel(w.Label6, v.hintText);
    setLabel(w.Label8, v.estimateText);
    if (w.Label8->isHidden() == v.estimateVisible)
        w.Label8->setVisible(v.estimateVisible);
    setEnabled(w.Command1_1, v.continueEnabled);
    if (!v.caption.isEmpty() && w.windowTitle() != v.caption)
        w.setWindowTitle(v.caption);

    if (v.selectedRow != w.ListView1->selectedRow()) {
        if (v.selectedRow < 0)
            w.ListView1->clearSelectedRow();
        else
            w.ListView1->selectRow(v.selectedRow);
    }
    m_applying = wasApplying;
}

void SessionController::applyFocus()
{
    MainWindow &w = m_window;
    const auto [focus, selectAll] = m_session->takeFocusRequest();
    QWidget *target = nullptr;
    switch (focus) {
    case SessionFocus::List: target = w.ListView1; break;
    case SessionFocus::Budget: target = w.Text1[0]; break;
    case SessionFocus::Balance: target = w.Text1[1]; break;
    case SessionFocus::Donation: target = w.Text1[2]; break;
    case SessionFocus::Combo: target = w.Combo1; break;
    case SessionFocus::Unchanged: break;
    }
    if (target && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        if (selectAll) {
            if (auto *box = qobject_cast<QLineEdit *>(target))
                box->selectAll();
        }
    }
}

void SessionController::enterDonationFor(int row, Money donation)
{
    m_session->enterDonationFor(row, donation);
}

void SessionController::connectControls()
{
    MainWindow &w = m_window;
    DonationSession &s = *m_session;
    // The window's controls go one by one when it is destroyed, and send
    // events (focus, destroy) on their way: this controller, which acts on
    // each event, goes before any of them.
    connect(&w, &MainWindow::aboutToBeDestroyed, this, [this] { delete this; });
    for (int i = 0; i < 3; ++i)
        w.Text1[i]->installEventFilter(this);
    // The rates may be loaded after this controller exists.
    for (int i = 0; i < 2; ++i)
        w.Option2[i]->installEventFilter(this);
    w.Combo1->installEventFilter(this);
    w.ListView1->installEventFilter(this);
    if (w.Combo1->lineEdit())
        w.Combo1->lineEdit()->installEventFilter(this);

    for (int i : {0, 2})
        // Owned by the controller: the boxes still validate while they lose the
        // focus on the way out, after the controller that the validator reads.
        w.Text1[i]->setValidator(new BoxTextValidator(m_applying, this));
    // The name a gift goes out under becomes a field of its record and of
    // the notice: typed, pasted or chosen, it is held to the From rule.
    GuardField(w.Combo1, FieldKind::FromName, [self = QPointer<SessionController>(this)](const QString &text) {
        // The refusal's box takes the focus for a moment: that is no leaving
        // of the name box, and the name so far is not done.
        if (self)
            self->m_refusingName = true;
        ShowInputError(text);
        if (self)
            self->m_refusingName = false;
    });
    for (int i = 0; i < 3; ++i)
        connect(w.Text1[i], &QLineEdit::textEdited, this, [this, i] { m_typedSinceFocus[i] = true; });
    connect(w.Text1[0], &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_applying)
            m_session->budgetTextChanged(text);
    });
    connect(w.Text1[2], &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_applying)
            m_session->donationTextChanged(text);
    });

    for (int i = 0; i < 3; ++i) {
        connect(w.Option1[i], &QRadioButton::clicked, &s, [&s, i] { s.donorNameClicked(DonorName(i)); });
        // A choice taken away without a click (the contact dialog's Ok).
        connect(w.Option1[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on || m_applying || checkedIndex(m_window.Option1, 3) >= 0)
                return;
            if (m_session->state().donorName != DonorName::None)
                m_session->donorNameCleared();
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(w.Option2[i], &QRadioButton::clicked, &s, [&s, i] {
            s.deliveryClicked(i == 0 ? Delivery::DonorsPool : Delivery::StandAlone);
        });
        connect(w.Option3[i], &QRadioButton::clicked, this, [this, i] {
            m_session->feeOptionReleased(i);
            // A refused click still moved the button; show the session's.
            redraw();
        });
    }
    connect(w.Check1, &QCheckBox::clicked, &s, [&s](bool on) { s.proofClicked(on); });
    connect(w.Check2, &QCheckBox::clicked, &s, [&s](bool on) { s.certificateClicked(on); });
    // Start-up and the contact dialog fill the box's list. The box shows a
    // changed entry before the list's own signal comes: the list goes to the
    // session first, so that no redraw puts the old one back.
    auto itemsChanged = [this] {
        const QStringList items = comboItems(m_window.Combo1);
        if (!m_applying && items != m_session->state().comboItems)
            m_session->comboItemsChanged(items);
    };
    connect(w.Combo1, &QComboBox::editTextChanged, this, [this, itemsChanged](const QString &text) {
        if (m_applying)
            return;
        itemsChanged();
        m_session->comboTextChanged(text);
    });
    QAbstractItemModel *names = w.Combo1->model();
    connect(names, &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(names, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(names, &QAbstractItemModel::dataChanged, this, itemsChanged);
    connect(names, &QAbstractItemModel::modelReset, this, itemsChanged);

    // Find, Locate and the keys move the selection.
    connect(w.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_applying)
            m_session->selectRow(m_window.ListView1->selectedRow());
    });
    connect(w.ListView1, &OrganizationView::mouseButtonReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                m_session->selectRow(m_window.ListView1->selectedRow());
                if (button == Qt::LeftButton) {
                    m_session->listLeftReleased();
                } else {
                    // Any button sets the organization items.
                    m_session->listRightReleased();
                    if (button == Qt::RightButton)
                        m_window.TMMenu->popup(m_window.ListView1->viewport()->mapToGlobal(position));
                }
            });

    connect(w.mnuNew, &QAction::triggered, &s, &DonationSession::NewSession);
    connect(w.mnuCls, &QAction::triggered, &s, &DonationSession::ClearRow);
    connect(w.mnuCorrect, &QAction::triggered, &s, &DonationSession::CorrectRow);
    connect(w.mnuDirectCurr, &QAction::triggered, &s, &DonationSession::chooseCurrency);
    connect(w.mnuPercentBal, &QAction::triggered, &s, &DonationSession::choosePercentOfBalance);
    connect(w.mnuAddFees, &QAction::triggered, &s, &DonationSession::chooseAddFees);
    connect(w.mnuDeductFees, &QAction::triggered, &s, &DonationSession::chooseDeductFees);
    // Round Totals has no command: the checkout reads its check mark.
}

void SessionController::keyReleased(int box, int key)
{
    if (isEnterKey(key) || key == Qt::Key_Tab) {
        // What was typed is entered now; a later Tab has nothing new to enter.
        m_typedSinceFocus[box] = false;
        m_session->boxEnterReleased(box);
    }
}

bool SessionController::eventFilter(QObject *watched, QEvent *event)
{
    MainWindow &w = m_window;
    int box = -1;
    for (int i = 0; i < 3; ++i) {
        if (watched == w.Text1[i])
            box = i;
    }

    if (event->type() == QEvent::ToolTip && (watched == w.Option2[0] || watched == w.Option2[1]))
        applyRateToolTips();

    // Not taken by the box: the shortcut then goes to its menu item.
    const bool inBox = box >= 0 || watched == w.Combo1 || watched == w.Combo1->lineEdit();
    if (event->type() == QEvent::ShortcutOverride && inBox && isMenuShortcut(w, static_cast<QKeyEvent *>(event)))
        return true;

    if (watched == w.ListView1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isRowKey(key->key()) && !key->isAutoRepeat() && w.ListView1->selectedRow() >= 0) {
            m_session->selectRow(w.ListView1->selectedRow());
            m_session->listLeftReleased();
        }
        return QObject::eventFilter(watched, event);
    }

    if (box >= 0) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnterKey(key->key()) && !key->isAutoRepeat())
                m_enterPressedIn = box;
            if (key->key() == Qt::Key_Tab && m_typedSinceFocus[box]) {
                // Tab after typing acts like Enter here instead of leaving the
                // box first. In a box left as it was, Tab only moves on:
                // passing the shown budget would add it once more.
                m_typedSinceFocus[box] = false;
                keyReleased(box, Qt::Key_Tab);
                return true;
            }
            const QString text = key->text();
            if (!text.isEmpty() && !isEnterKey(key->key()) && !(key->modifiers() & Qt::ControlModifier)
                && text.at(0).isPrint() && !DonationSession::isAcceptedKey(text.at(0)))
                return true;
            break;
        }
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Only the release of an Enter pressed in this box: the Enter
            // that closes a message box is released in the box that gets
            // the focus back, and must not enter the amount once more.
            if (isEnterKey(key->key()) && !key->isAutoRepeat()) {
                const bool pressedHere = m_enterPressedIn == box;
                m_enterPressedIn = -1;
                if (pressedHere)
                    keyReleased(box, key->key());
            }
            break;
        }
        case QEvent::FocusIn:
            m_typedSinceFocus[box] = false;
            if (!m_applying && (box == 0 || box == 2))
                m_session->boxGotFocus(box);
            break;
        case QEvent::FocusOut:
            if (!m_applying)
                m_session->boxLostFocus(box);
            break;
        default:
            break;
        }
    } else if ((watched == w.Combo1 || watched == w.Combo1->lineEdit()) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening its own list is not leaving the box; moving inside it neither.
        const bool stays = reason == Qt::PopupFocusReason || w.Combo1->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == w.Combo1;
        if (!stays && !m_applying && !m_refusingName)
            m_session->comboLostFocus();
    }
    return QObject::eventFilter(watched, event);
}
