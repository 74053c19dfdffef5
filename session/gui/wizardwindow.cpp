// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/gui/wizardwindow.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/gui/desktoplook.h"
#include "server/gui/infowindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

WizardFlow::WizardFlow(const QString &productName)
    : m_productName(productName)
{
    restart();
}

// Resets the step and the page but keeps m_fixedFeeMode, so a wizard that is opened again still
// shows the fees as fixed.
void WizardFlow::restart()
{
    m_step = 1;
    m_page = {};
    m_page.text = QCoreApplication::translate("WizardFlow", "Welcome to ") + m_productName + QCoreApplication::translate("WizardFlow", "\n\nThis wizard will help you get started");
}

QString WizardFlow::caption() const
{
    return m_productName + QCoreApplication::translate("WizardFlow", " Options ") + QCoreApplication::translate("WizardFlow", " Alvora  Wizard");
}

// These strings are passed on as anchors and not shown, so they are not translated.
QString WizardFlow::helpAnchor() const
{
    switch (m_step) {
    case 2: return QStringLiteral("Fees assessment");
    case 3: return QStringLiteral("Donation assesment");
    default: return {};
    }
}

// Handles the answer to the current step and prepares the page of the next one. When an answer is
// required and missing, step and page stay as they were and the outcome says not advanced.
WizardFlow::Outcome WizardFlow::advance(int answer)
{
    Outcome outcome;
    const bool answered = answer == 0 || answer == 1;
    switch (m_step) {
    case 1:
        // This case sets the step itself and returns; falling through to the increment at the end
        // would skip the fees question.
        m_step = 2;
        showFeeQuestion();
        outcome.advanced = true;
        return outcome;
    case 2:
        // A fixed fee handling is passed as it is: the answer would change nothing.
        if (!m_fixedFeeMode) {
            if (!answered)
                return outcome;
            // 0 and 1 follow the order in which showFeeQuestion() fills the answers. With a fixed
            // handling feeMode stays empty, so the window emits no choice.
            outcome.feeMode = answer == 0 ? WizardFeeMode::AddToBudget : WizardFeeMode::DeductFromBudget;
        }
        // A fresh page also drops the disabled state and the fixed answer that the fees question
        // may have left.
        m_page = {};
        m_page.text = QCoreApplication::translate("WizardFlow", "The amounts you type as Donation are:");
        m_page.answers[0] = QCoreApplication::translate("WizardFlow", "Currency");
        m_page.answers[1] = QCoreApplication::translate("WizardFlow", "% of Balance");
        m_page.answersVisible = true;
        break;
    case 3:
        if (!answered)
            return outcome;
        outcome.entryMode = answer == 0 ? WizardEntryMode::Currency : WizardEntryMode::PercentOfBalance;
        // The page is left alone here, as none follows. The step still moves to 4, where the
        // default case ignores every further Continue until restart().
        outcome.finished = true;
        break;
    default:
        return outcome;
    }
    outcome.advanced = true;
    ++m_step;
    return outcome;
}

// On the fees question the page is rebuilt at once; on another step the value is only stored, and
// showFeeQuestion() uses it when that question comes up.
void WizardFlow::setFixedFeeMode(std::optional<WizardFeeMode> inForce)
{
    m_fixedFeeMode = inForce;
    if (m_step == 2)
        showFeeQuestion();
}

QString WizardFlow::feesFixedText()
{
    return QCoreApplication::translate("WizardFlow", "Fees can no longer be changed once a donation has been made");
}

void WizardFlow::showFeeQuestion()
{
    // Starting from an empty page lets the answers become enabled again when the handling is no
    // longer fixed.
    m_page = {};
    m_page.text = QCoreApplication::translate("WizardFlow", "Choose the method you want Fees to be calculated");
    m_page.answers[0] = QCoreApplication::translate("WizardFlow", "Add to my Budget");
    m_page.answers[1] = QCoreApplication::translate("WizardFlow", "Deduct from my Budget");
    m_page.answersVisible = true;
    if (m_fixedFeeMode) {
        m_page.text += QStringLiteral("\n\n") + feesFixedText();
        m_page.answersEnabled = false;
        m_page.fixedAnswer = *m_fixedFeeMode == WizardFeeMode::AddToBudget ? 0 : 1;
    }
}

// The flow already holds the welcome page when the body starts. showPage() comes last because it
// uses the labels, the answers and the finished layout.
WizardWindow::WizardWindow(QWidget *parent)
    : QDialog(parent)
    , m_flow(ProductName())
{
    setObjectName(QStringLiteral("frmWizard"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    Image1->setAlignment(Qt::AlignTop);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Wrapping makes the label's height depend on its width, which showPage() allows for when it
    // sizes the window.
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(260);

    auto *answers = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // Both buttons have the same parent, and that alone makes them exclude each other.
        Option1[i] = new QRadioButton(this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Mouse, Space and the arrows alike: Continue follows the choice.
        connect(Option1[i], &QRadioButton::toggled, this, [this] { Command1->setEnabled(chosenAnswer() >= 0); });
        answers->addWidget(Option1[i]);
    }

    // The answers' toggled handler uses this button. Nothing checks an answer before showPage() at
    // the end, so the handler cannot run while the pointer is still null.
    Command1 = new QPushButton(tr("&Continue"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1->setDefault(true);
    Command2 = new QPushButton(tr("&Help"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &WizardWindow::continueClick);
    connect(Command2, &QPushButton::clicked, this, &WizardWindow::helpClick);

    auto *text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addLayout(answers);
    text->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);
    // A larger desktop font while it is open: the window grows to keep its
    // texts whole.
    DesktopLook::keepFitting(this);

    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1);
    setTabOrder(Command1, Command2);

    setWindowTitle(m_flow.caption());
    showPage();
}

WizardWindow::~WizardWindow() = default;

// On the fees question this shows the new state at once. When the handling becomes free again, the
// answer that was checked stays checked and can now be changed.
void WizardWindow::setFixedFeeMode(std::optional<WizardFeeMode> inForce)
{
    if (inForce == m_flow.fixedFeeMode())
        return;
    m_flow.setFixedFeeMode(inForce);
    if (m_flow.step() == 2)
        showPage();
}

// Asks the flow's page and not the widgets whether answers are showing, since a widget also counts
// as not visible while the whole window is hidden.
int WizardWindow::chosenAnswer() const
{
    if (!m_flow.page().answersVisible)
        return -1;
    for (int i = 0; i < 2; ++i) {
        if (Option1[i]->isChecked())
            return i;
    }
    return -1;
}

void WizardWindow::clearAnswers()
{
    // Both unchecked at once: the pair excludes each other only while one of
    // them is checked.
    for (QRadioButton *option : Option1)
        option->setAutoExclusive(false);
    // Unchecking fires toggled, and with no answer left that handler disables Continue; a caller
    // that wants it enabled must do so afterwards.
    for (QRadioButton *option : Option1)
        option->setChecked(false);
    for (QRadioButton *option : Option1)
        option->setAutoExclusive(true);
}

// Copies the flow's page into the widgets. It does not clear an earlier choice, so callers that
// move to another page run clearAnswers() first.
void WizardWindow::showPage()
{
    const WizardFlow::Page &page = m_flow.page();
    Label1->setText(page.text);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setText(page.answers[i]);
        // A screen reader on an answer also tells the question.
        Option1[i]->setAccessibleDescription(page.answersVisible ? page.text : QString());
        Option1[i]->setVisible(page.answersVisible);
        Option1[i]->setEnabled(page.answersEnabled);
    }
    // Checking the fixed answer fires toggled, which enables Continue although the donor cannot
    // click an answer.
    if (page.fixedAnswer >= 0)
        Option1[page.fixedAnswer]->setChecked(true);
    // The answers take their places now, not at the next pass of the event
    // loop, so the arrows and the mouse find them where they show.
    if (QLayout *column = layout()) {
        column->activate();
        // A longer question wraps to more lines: the window grows to show
        // the answers whole.
        const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width())
                                                       : column->totalSizeHint().height();
        // The window only grows here; a shorter page keeps the larger size.
        if (needed > height())
            resize(width(), needed);
    }
}

void WizardWindow::continueClick()
{
    // Read before advance(), which replaces the page that chosenAnswer() looks at.
    const int answer = chosenAnswer();
    const WizardFlow::Outcome outcome = m_flow.advance(answer);
    if (!outcome.advanced)
        return;
    // The flow has already moved on when the choices are announced, so a receiver that calls
    // setFixedFeeMode() meets the new step.
    if (outcome.feeMode)
        emit feeModeChosen(*outcome.feeMode);
    if (outcome.entryMode)
        emit entryModeChosen(*outcome.entryMode);
    if (outcome.finished) {
        emit paymentOptionsRequested();
        // Closing marks the window for a restart. The lines below still run and leave it with no
        // answer and Continue disabled, which showEvent() undoes.
        close();
    }
    clearAnswers();
    // Must come before showPage(), which enables the button again for a fixed answer. It is also
    // needed after the welcome, where nothing was checked and so no toggled signal disabled it.
    Command1->setEnabled(false);
    if (!outcome.finished) {
        showPage();
        // Fixed answers are disabled and cannot take the focus, so it goes to Continue.
        if (Option1[0]->isEnabled())
            Option1[0]->setFocus();
        else
            Command1->setFocus();
    }
}

// The hook comes first. Without it, help needs both a window that still exists and the paths; if
// either is missing, nothing happens.
void WizardWindow::helpClick()
{
    const QString anchor = m_flow.helpAnchor();
    if (onShowHelp)
        onShowHelp(anchor);
    else if (m_helpWindow && m_helpPaths)
        ShowLocalPage(*m_helpWindow, m_helpPaths->shippedFile(QStringLiteral("qhelp.html")), anchor);
}

void WizardWindow::showEvent(QShowEvent *event)
{
    // Opened again after it was closed: from the welcome, as a new window.
    if (m_restartOnShow && !event->spontaneous()) {
        // Spontaneous show events come from the window system, for instance when a minimized
        // window is restored, and must not throw away the donor's progress.
        m_restartOnShow = false;
        m_flow.restart();
        clearAnswers();
        // After clearAnswers(), which may have disabled it: the welcome has no answer that could
        // enable it.
        Command1->setEnabled(true);
        showPage();
    }
    QDialog::showEvent(event);
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    m_restartOnShow = true;
    // Skips QDialog's handler, which calls reject(); here reject() calls close(), so the two would
    // call each other.
    QWidget::closeEvent(event);
}

// Goes through close() so that closeEvent() marks the restart for Escape too.
void WizardWindow::reject()
{
    close();
}

// The window is held by a QPointer and becomes null when it is destroyed. Of paths only the
// address is kept, so that object must live for as long as help can be asked for.
void WizardWindow::setHelpWindow(InfoWindow *window, const DataPaths &paths)
{
    m_helpWindow = window;
    m_helpPaths = &paths;
}
