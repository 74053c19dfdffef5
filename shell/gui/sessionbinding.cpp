/*
 * Keeps the main window's controls and the donation session in step through the session's view, a
 * plain copy of what the controls show. pull reads the controls into the view, a session method
 * works on it, and apply writes the result back, with the focus last. Signals and filtered events
 * reach the session as calls handed to run. While m_applying is set, the text and focus handlers
 * stay quiet, so the controller's own writes are not taken for the donor's. Dialogs the session
 * opens pass through DialogPrompts, which writes the view out before and reads it back after.
 */
#include "shell/gui/sessionbinding.h"
#include "core/gui/buttongroup.h"
#include "shell/gui/sessionprompts.h"

#include "catalogue/donornames.h"
#include "catalogue/organizationmodel.h"
#include "profile/gui/frmpersinfo.h"
#include "records/gui/frmpayopt.h"
#include "records/paymentoptions.h"
#include "server/gui/messagebox.h"
#include "session/rates.h"
#include "shell/gui/frmalv.h"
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Gives -1 when no button is checked; null entries are passed over but keep their place in the
// count.
int checkedIndex(QRadioButton *const *buttons, int count)
{
    for (int i = 0; i < count; ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return i;
    }
    return -1;
}

// A negative index means no choice. An exclusive group does not let its checked button be
// unchecked directly, so the whole group is cleared instead. An index past the end changes
// nothing.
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

// Writes only a text that differs: QLineEdit::setText moves the caret to the end and drops the
// selection and undo history even when the text is the same.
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

// Compares with the control's own state. With isEnabled, a control in a window disabled by a
// dialog would look switched off and be set again without need.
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

// Qt ignores setChecked on an item that is not checkable, so that is switched on first, and only
// when a mark is needed. An item never marked stays a plain one.
void setMark(QAction *action, bool on)
{
    if (!action)
        return;
    if (on && !action->isCheckable())
        action->setCheckable(true);
    if (action->isChecked() != on)
        action->setChecked(on);
}

bool marked(const QAction *action)
{
    return action && action->isChecked();
}

// Works on a copy of the box's font, so family and other traits stay; only size and weight change,
// 9 points bold or 8 points plain.
void setBudgetFont(QLineEdit *box, bool bold)
{
    QFont font = box->font();
    font.setPointSize(bold ? 9 : 8);
    font.setBold(bold);
    if (font != box->font())
        box->setFont(font);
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

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
// count.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether a key is the shortcut of one of the window's menu items. The boxes
// would take some of them for themselves (Ctrl+A selects all), and the menu
// must win: the donor presses Ctrl+A for About wherever the caret is.
bool isMenuShortcut(const QWidget &window, const QKeyEvent *key)
{
    // The key is compared together with its modifiers, so A alone does not match Ctrl+A. Only an
    // exact match counts, not the first part of a longer sequence.
    const QKeySequence pressed(key->keyCombination());
    const auto actions = window.findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (!action->shortcut().isEmpty() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

} // namespace

// ---- controller ----

// Every dialog runs the event loop or changes the main window's controls:
// the window shows the session's state while it is up, and the session takes
// back what the dialog and the events meanwhile changed, so neither
// overwrites the other.
class SessionController::DialogPrompts final : public SessionPrompts
{
public:
    DialogPrompts(SessionController &controller, SessionPrompts &inner)
        : m_controller(controller)
        , m_inner(inner)
    {
    }

    // Runs one dialog between a write of the controls and a pull. The pull sits in a destructor so
    // that it runs after show() has its result and before the caller gets it, and one body serves
    // dialogs with and without a return value.
    template<typename Show>
    auto shown(Show &&show)
    {
        m_controller.applyControls();
        struct TakeBack
        {
            SessionController &controller;
            ~TakeBack() { controller.pull(); }
        } takeBack {m_controller};
        return show();
    }

    bool askYesNo(const QString &text, const QString &title, Icon icon) override
    {
        return shown([&] { return m_inner.askYesNo(text, title, icon); });
    }
    void showAppMessage(quint8 code, quint8 titleKind, QString &extra) override
    {
        shown([&] { m_inner.showAppMessage(code, titleKind, extra); });
    }
    void showInputError(const QString &text, const QString &title) override
    {
        shown([&] { m_inner.showInputError(text, title); });
    }
    PaymentMethod ensurePaymentMethod() override
    {
        return shown([&] { return m_inner.ensurePaymentMethod(); });
    }
    // Goes straight through, as do the other calls that open no dialog: there is no event loop
    // during which the controls could change.
    PaymentMethod paymentMethod() const override { return m_inner.paymentMethod(); }
    void clearPaymentMethod() override { m_inner.clearPaymentMethod(); }
    std::optional<ContactOkAction> askContactInfo(std::optional<quint8> reason) override
    {
        return shown([&] { return m_inner.askContactInfo(reason); });
    }
    QStringList contactDetails() const override { return m_inner.contactDetails(); }
    void appendOtherName(const QString &name) override { m_inner.appendOtherName(name); }

private:
    SessionController &m_controller;
    SessionPrompts &m_inner;
};

SessionController::SessionController(MainWindow &window, SessionPrompts &prompts, Rates &rates)
    : QObject(&window)
    , m_window(window)
    , m_rates(rates)
{
    // The order matters: the session takes a reference to the prompts, and pull writes into the
    // session's view. The signals are connected last, so nothing reaches the session before its
    // view is filled.
    m_dialogPrompts = std::make_unique<DialogPrompts>(*this, prompts);
    m_session = std::make_unique<DonationSession>(*window.organizations(), *m_dialogPrompts, rates);
    pull();
    applyRateToolTips();
    connectControls();
}

SessionController::~SessionController() = default;

// Must run before a session method that relies on the view, or it would work on old values.
// Colours, the bold budget and the focus request are not read back; they go only from the session
// to the window.
void SessionController::pull()
{
    MainWindow &w = m_window;
    SessionView &v = m_session->view;
    v.selectedRow = w.ListView1->selectedRow();
    v.budgetText = w.Text1[0]->text();
    v.balanceText = w.Text1[1]->text();
    v.donationText = w.Text1[2]->text();
    v.budgetEnabled = ownEnabled(w.Text1[0]);
    v.donationEnabled = ownEnabled(w.Text1[2]);

    // Stays -1 while the donor has not chosen, which setChecked later turns back into no button
    // checked.
    v.donorName = checkedIndex(w.Option1, 3);
    v.donorNameEnabled = ownEnabled(w.Option1[0]);
    // Unlike the other two groups this one has no empty state: with neither button checked, -1
    // becomes 0, the first delivery.
    v.delivery = std::max(0, checkedIndex(w.Option2, 2));
    v.deliveryEnabled = ownEnabled(w.Option2[0]);
    v.feeOption = checkedIndex(w.Option3, 2);
    v.feeOptionEnabled = ownEnabled(w.Option3[0]);

    v.proof = w.Check1->isChecked();
    v.proofEnabled = ownEnabled(w.Check1);
    v.certificate = w.Check2->isChecked();
    v.certificateEnabled = ownEnabled(w.Check2);

    v.comboText = w.Combo1->currentText();
    v.comboItems.clear();
    for (int i = 0; i < w.Combo1->count(); ++i)
        v.comboItems.append(w.Combo1->itemText(i));
    v.comboEnabled = ownEnabled(w.Combo1);

    v.mnuDirectCurr = marked(w.mnuDirectCurr);
    v.mnuPercentBal = marked(w.mnuPercentBal);
    v.mnuAddFees = marked(w.mnuAddFees);
    v.mnuDeductFees = marked(w.mnuDeductFees);
    // One item stands for both fee items here, as mnuMoreInfo does below for the six organization
    // items. applyControls sets each group as a whole, so its members must not be enabled singly
    // elsewhere.
    v.feeMenusEnabled = w.mnuAddFees->isEnabled();
    v.mnuRound = marked(w.mnuRound);
    v.mnuChgPayMethodEnabled = w.mnuChgPayMethod->isEnabled();
    v.mnuDistribFavsEnabled = w.mnuDistribFavs->isEnabled();
    v.mnuPrntSessionEnabled = w.mnuPrntSession->isEnabled();
    v.organizationMenusEnabled = w.mnuMoreInfo->isEnabled();

    v.label3 = w.Label3->text();
    v.label6 = w.Label6->text();
    v.label8 = w.Label8->text();
    // isHidden tells the label's own state; isVisible would be false whenever the window itself is
    // not shown.
    v.label8Visible = !w.Label8->isHidden();
    v.continueEnabled = ownEnabled(w.Command1_1);
    v.continueTag = w.Command1_1->property("tag").toString();
    v.caption = w.windowTitle();
}

void SessionController::apply()
{
    applyControls();
    applyFocus();
}

// Writes only texts that changed, so it can be called often: at the start, with each write of the
// controls, and just before a tool tip opens.
void SessionController::applyRateToolTips()
{
    const Rates &rates = m_rates;
    if (m_window.Option2[0]->toolTip() != rates.poolToolTip)
        m_window.Option2[0]->setToolTip(rates.poolToolTip);
    if (m_window.Option2[1]->toolTip() != rates.standAloneToolTip)
        m_window.Option2[1]->setToolTip(rates.standAloneToolTip);
}

// Writes the view into the controls and leaves the focus alone, so it can also run just before a
// dialog. Each control is compared first and touched only where it differs, which spares the
// caret, the selection and needless signals.
void SessionController::applyControls()
{
    MainWindow &w = m_window;
    SessionView &v = m_session->view;
    // The old value is put back at the end instead of false, so a nested call does not end the
    // outer call's protection while that is still writing.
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

    setChecked(w.Option1, 3, v.donorName, w.Option1Group);
    setChecked(w.Option2, 2, v.delivery, w.Option2Group);
    setChecked(w.Option3, 2, v.feeOption, w.Option3Group);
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

    QStringList items;
    for (int i = 0; i < w.Combo1->count(); ++i)
        items.append(w.Combo1->itemText(i));
    // The list is rebuilt only when its entries differ, since clear() would also lose the donor's
    // place in it.
    if (items != v.comboItems) {
        // Clearing and filling the list changes the typed text, so it is kept aside and put back
        // before it is compared with the view.
        const QString text = w.Combo1->currentText();
        w.Combo1->clear();
        w.Combo1->addItems(v.comboItems);
        w.Combo1->setEditText(text);
    }
    if (w.Combo1->currentText() != v.comboText)
        w.Combo1->setEditText(v.comboText);
    setEnabled(w.Combo1, v.comboEnabled);

    setMark(w.mnuDirectCurr, v.mnuDirectCurr);
    setMark(w.mnuPercentBal, v.mnuPercentBal);
    setMark(w.mnuAddFees, v.mnuAddFees);
    setMark(w.mnuDeductFees, v.mnuDeductFees);
    setMark(w.mnuRound, v.mnuRound);
    setEnabled(w.mnuAddFees, v.feeMenusEnabled);
    setEnabled(w.mnuDeductFees, v.feeMenusEnabled);
    setEnabled(w.mnuChgPayMethod, v.mnuChgPayMethodEnabled);
    setEnabled(w.mnuDistribFavs, v.mnuDistribFavsEnabled);
    setEnabled(w.mnuPrntSession, v.mnuPrntSessionEnabled);
    for (QAction *item : {w.mnuMoreInfo, w.mnuContactThem, w.mnuGotheirWeb, w.MMTellMe, w.MMContactThem, w.MMGoWeb})
        setEnabled(item, v.organizationMenusEnabled);

    setLabel(w.Label3, v.label3);
    setLabel(w.Label6, v.label6);
    setLabel(w.Label8, v.label8);
    // Equal values mean a mismatch here: hidden is true and wanted visible is true, so the label
    // must be shown; both false, and it must be hidden.
    if (w.Label8->isHidden() == v.label8Visible)
        w.Label8->setVisible(v.label8Visible);
    setEnabled(w.Command1_1, v.continueEnabled);
    if (w.Command1_1->property("tag").toString() != v.continueTag)
        w.Command1_1->setProperty("tag", v.continueTag);
    // An empty caption in the view leaves the title as it is.
    if (!v.caption.isEmpty() && w.windowTitle() != v.caption)
        w.setWindowTitle(v.caption);

    // A row below 0 means no selection and needs its own call.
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
    SessionView &v = m_session->view;
    // Focus last: moving it runs the focus rules of the boxes, which pull
    // and apply again on their own.
    const SessionFocus focus = v.focus;
    const bool selectAll = v.selectAllInFocus;
    // The request is taken out of the view before the focus moves. The focus events can come back
    // here, and would otherwise carry out the same request again.
    v.focus = SessionFocus::Unchanged;
    v.selectAllInFocus = false;
    QWidget *target = nullptr;
    switch (focus) {
    case SessionFocus::List: target = w.ListView1; break;
    case SessionFocus::Budget: target = w.Text1[0]; break;
    case SessionFocus::Balance: target = w.Text1[1]; break;
    case SessionFocus::Donation: target = w.Text1[2]; break;
    case SessionFocus::Combo: target = w.Combo1; break;
    case SessionFocus::Unchanged: break;
    }
    // This asks for the effective state, the window's included. A target that cannot take the
    // focus now is skipped, and the request is not kept for later.
    if (target && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        if (selectAll) {
            if (auto *box = qobject_cast<QLineEdit *>(target))
                box->selectAll();
        }
    }
}

// Enters a gift without the donor typing it. The pull comes first because it would overwrite the
// row set after it with the one selected in the list; apply then shows the result.
void SessionController::enterDonationFor(int row, Money donation)
{
    pull();
    m_session->view.selectedRow = row;
    m_session->Donation = donation;
    m_session->EnterDonation();
    apply();
}

void SessionController::connectControls()
{
    MainWindow &w = m_window;
    // The window's controls go one by one when it is destroyed, and send
    // events (focus, destroy) on their way: this controller, which reads the
    // others from each event, goes before any of them.
    connect(&w, &MainWindow::aboutToBeDestroyed, this, [this] { delete this; });
    for (int i = 0; i < 3; ++i)
        w.Text1[i]->installEventFilter(this);
    // The rates may be loaded after this controller exists.
    for (int i = 0; i < 2; ++i)
        w.Option2[i]->installEventFilter(this);
    w.Combo1->installEventFilter(this);
    w.ListView1->installEventFilter(this);
    // The focus and keys of an editable combo box go to its inner line edit, so the filter must
    // sit there as well. A combo box that is not editable has none.
    if (w.Combo1->lineEdit())
        w.Combo1->lineEdit()->installEventFilter(this);

    // Pasted text keeps only what the keys may type.
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = w.Text1[i];
        // textEdited comes only from the donor's own edits, not from setText. So amounts written
        // by applyControls do not count as typed, and putting back the filtered text does not call
        // this again.
        connect(box, &QLineEdit::textEdited, this, [this, box, i](const QString &text) {
            m_typedSinceFocus[i] = true;
            const QString kept = DonationSession::filterBoxText(text);
            if (kept != text)
                box->setText(kept);
        });
    }
    // textChanged also reports texts set by the program, hence the check of m_applying. Only the
    // donation box tells the session of each change; the other two are entered by Enter, Tab or
    // leaving them.
    connect(w.Text1[2], &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_applying)
            return;
        run([&](DonationSession &s) { s.donationTextChanged(text); });
    });

    // clicked comes from the donor's action, not from setChecked, so writing the view back cannot
    // start these handlers. The delivery buttons have no handler here; pull picks up their state.
    for (int i = 0; i < 3; ++i)
        connect(w.Option1[i], &QRadioButton::clicked, this, [this, i] {
            run([i](DonationSession &s) { s.donorNameClicked(i); });
        });
    for (int i = 0; i < 2; ++i)
        connect(w.Option3[i], &QRadioButton::clicked, this, [this, i] {
            run([i](DonationSession &s) { s.feeOptionReleased(i); });
        });
    connect(w.Check1, &QCheckBox::clicked, this, [this](bool on) {
        run([on](DonationSession &s) { s.proofClicked(on); });
    });
    connect(w.Check2, &QCheckBox::clicked, this, [this](bool on) {
        run([on](DonationSession &s) { s.certificateClicked(on); });
    });
    connect(w.Combo1, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_applying)
            return;
        run([&](DonationSession &s) { s.comboTextChanged(text); });
    });

    connect(w.ListView1, &OrganizationView::mouseButtonReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                // The left button picks the row; any other button goes to the session's other
                // path, and the right one also opens the menu. The session is told before the menu
                // opens. The position is relative to the viewport and has to be mapped, as popup
                // takes a screen position.
                if (button == Qt::LeftButton) {
                    run([](DonationSession &s) { s.listLeftReleased(); });
                } else {
                    // Any button sets the organization items.
                    run([](DonationSession &s) { s.listRightReleased(); });
                    if (button == Qt::RightButton)
                        m_window.TMMenu->popup(m_window.ListView1->viewport()->mapToGlobal(position));
                }
            });

    connect(w.mnuNew, &QAction::triggered, this, [this] { run([](DonationSession &s) { s.NewSession(); }); });
    connect(w.mnuCls, &QAction::triggered, this, [this] { run([](DonationSession &s) { s.ClearRow(); }); });
    connect(w.mnuCorrect, &QAction::triggered, this, [this] { run([](DonationSession &s) { s.CorrectRow(); }); });
    // triggered comes from the donor choosing the item and not from setChecked, so marks set by
    // setMark do not start these calls.
    connect(w.mnuDirectCurr, &QAction::triggered, this, [this] {
        run([](DonationSession &s) { s.chooseCurrency(); });
    });
    connect(w.mnuPercentBal, &QAction::triggered, this, [this] {
        run([](DonationSession &s) { s.choosePercentOfBalance(); });
    });
    connect(w.mnuRound, &QAction::triggered, this, [this] { run([](DonationSession &s) { s.toggleRoundTotals(); }); });
    connect(w.mnuAddFees, &QAction::triggered, this, [this] { run([](DonationSession &s) { s.chooseAddFees(); }); });
    connect(w.mnuDeductFees, &QAction::triggered, this, [this] {
        run([](DonationSession &s) { s.chooseDeductFees(); });
    });
}

// Enters the amount in the given box, where 0 is the budget, 1 the balance and 2 the donation.
// Enter calls it on release, Tab already on press, as the focus would be elsewhere by the time Tab
// is released.
void SessionController::keyReleased(int box, int key)
{
    if (isEnterKey(key) || key == Qt::Key_Tab) {
        // What was typed is entered now; a later Tab has nothing new to enter.
        m_typedSinceFocus[box] = false;
        run([box](DonationSession &s) { s.boxEnterReleased(box); });
    }
}

bool SessionController::eventFilter(QObject *watched, QEvent *event)
{
    MainWindow &w = m_window;
    // Stays -1 when the event is not for one of the three amount boxes.
    int box = -1;
    for (int i = 0; i < 3; ++i) {
        if (watched == w.Text1[i])
            box = i;
    }

    if (event->type() == QEvent::ToolTip && (watched == w.Option2[0] || watched == w.Option2[1]))
        applyRateToolTips();

    // Not taken by the box: the shortcut then goes to its menu item.
    const bool inBox = box >= 0 || watched == w.Combo1 || watched == w.Combo1->lineEdit();
    // Qt sends this event before the key press and lets the shortcut run only if no widget claims
    // the key. Ending it here keeps the box from claiming it.
    if (event->type() == QEvent::ShortcutOverride && inBox && isMenuShortcut(w, static_cast<QKeyEvent *>(event)))
        return true;

    if (watched == w.ListView1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The list moves its selection on the press, so on release the row is final. Holding Down
        // through ten rows picks only the one where the key is let go, since repeats are left out.
        if (isRowKey(key->key()) && !key->isAutoRepeat() && w.ListView1->selectedRow() >= 0)
            run([](DonationSession &s) { s.listLeftReleased(); });
        return QObject::eventFilter(watched, event);
    }

    if (box >= 0) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Remembers the box so that the release can be matched to it. A held Enter counts as
            // one press.
            if (isEnterKey(key->key()) && !key->isAutoRepeat())
                m_enterPressedIn = box;
            if (key->key() == Qt::Key_Tab && m_typedSinceFocus[box]) {
                // Tab after typing acts like Enter here instead of leaving the
                // box first. In a box left as it was, Tab only moves on:
                // passing the shown budget would add it once more.
                m_typedSinceFocus[box] = false;
                keyReleased(box, Qt::Key_Tab);
                // Returning true keeps the Tab from Qt, so the focus stays unless the session asks
                // to move it.
                return true;
            }
            // Drops printable characters the amount boxes do not accept. Backspace and other
            // control characters, Enter and Ctrl combinations pass, so editing and copying still
            // work.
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
                // Cleared whether or not the box matches, so a press is used up by the next
                // release and cannot pair with a later one.
                m_enterPressedIn = -1;
                if (pressedHere)
                    keyReleased(box, key->key());
            }
            break;
        }
        case QEvent::FocusIn:
            // Typing is counted per visit: the amount found on arrival is not new. The balance box
            // resets this too, though the session is told of the focus only for the budget and the
            // donation.
            m_typedSinceFocus[box] = false;
            if (!m_applying && (box == 0 || box == 2))
                run([box](DonationSession &s) { s.boxGotFocus(box); });
            break;
        case QEvent::FocusOut:
            // Focus changes that come from writing the controls, such as disabling the focused
            // box, are not the donor leaving it.
            if (!m_applying)
                run([box](DonationSession &s) { s.boxLostFocus(box); });
            break;
        default:
            break;
        }
    } else if ((watched == w.Combo1 || watched == w.Combo1->lineEdit()) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening its own list is not leaving the box; moving inside it neither.
        const bool stays = reason == Qt::PopupFocusReason || w.Combo1->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == w.Combo1;
        // With the focus gone to a control outside the combo box, or to no control at all, the
        // donor has left it and the session is told.
        if (!stays && !m_applying)
            run([](DonationSession &s) { s.comboLostFocus(); });
    }
    // What was not stopped above goes on to the control, so the filter watches most events without
    // changing them.
    return QObject::eventFilter(watched, event);
}
