// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/payoptwindow.h"
#include "core/gui/buttongroup.h"
#include "core/gui/desktoplook.h"
#include "core/gui/placement.h"

#include "records/paymentoptions.h"
#include "core/datapaths.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct OptionText
{
    const char *caption;
    const char *toolTip;
};

constexpr OptionText Options[3] = {
    {QT_TRANSLATE_NOOP("PayOptWindow", "Credit Card"),
     QT_TRANSLATE_NOOP("PayOptWindow", "Debited from Credit Card - Fees Apply - - Press Help for more info")},
    {QT_TRANSLATE_NOOP("PayOptWindow", "Funds Transfer"),
     QT_TRANSLATE_NOOP("PayOptWindow", "Founds Transfer from available funds on your account - Press Help for more info")},
    {QT_TRANSLATE_NOOP("PayOptWindow", "e-check"),
     QT_TRANSLATE_NOOP("PayOptWindow", "Transfer from your Bank account - Fees apply - Press Help for more info")},
};

} // namespace

PayOptWindow::PayOptWindow(PaymentOptions &options, const DataPaths &paths, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_paths(paths)
{
    setObjectName(QStringLiteral("frmPayOpt"));
    setWindowTitle(tr(" Payment Options"));

    Label1 = new QLabel(tr("What form of payment would you like to use for this session?"
                           "              For more information press the Help button."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);

    Option1Group = new QButtonGroup(this);
    auto *optionColumn = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(tr(Options[i].caption), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setToolTip(tr(Options[i].toolTip));
        Option1Group->addButton(Option1[i], i);
        optionColumn->addWidget(Option1[i]);
    }
    connect(Option1Group, &QButtonGroup::idClicked, this, &PayOptWindow::optionClicked);

    Command1[0] = new QPushButton(tr("&Continue"), this);
    Command1[0]->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1[0]->setDefault(true);
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    Command1[0]->setEnabled(false);
    Command1[1] = new QPushButton(tr("&Help"), this);
    Command1[1]->setAutoDefault(true);
    Command1[1]->setObjectName(QStringLiteral("Command1_1"));
    connect(Command1[0], &QPushButton::clicked, this, [this] { continueClick(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { helpClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);

    auto *column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addLayout(optionColumn);
    column->addLayout(buttons);
    setMinimumWidth(360);
    // A larger desktop font while it is open: the window grows to keep its
    // texts whole.
    DesktopLook::keepFitting(this);

    // The buttons follow the method when someone else changes it (a new
    // session deselects it).
    connect(&m_options, &PaymentOptions::methodChanged, this, &PayOptWindow::showMethod);
    showMethod(m_options.method());
}

PayOptWindow::~PayOptWindow() = default;

void PayOptWindow::setOwner(QWidget *owner)
{
    m_owner = owner;
    // Not modal: opened from the menu or a checkout, the owner stays usable.
    TieToOwner(this, owner);
}

void PayOptWindow::showMethod(PaymentMethod method)
{
    const int index = PaymentMethodIndex(method);
    if (index < 0)
        DeselectAll(Option1Group);
    else if (!Option1[index]->isChecked())
        Option1[index]->setChecked(true);
}

void PayOptWindow::optionClicked(int index)
{
    m_options.select(PaymentMethodFromIndex(index));
    Command1[0]->setEnabled(true);
}

void PayOptWindow::continueClick()
{
    // Continue is only enabled after a click on an option; a method chosen
    // elsewhere and then cleared must not confirm "nothing".
    const PaymentMethod method = m_options.method();
    if (method == PaymentMethod::None)
        return;

    if (m_owner)
        m_owner->setEnabled(true);
    Command1[0]->setEnabled(false);
    m_options.confirm();
    hide();
    emit methodChosen(method);
}

QUrl PaymentHelpUrl(const DataPaths &paths)
{
    QUrl url = QUrl::fromLocalFile(paths.shippedFile(QStringLiteral("qhelp.html")));
    url.setFragment(PaymentHelpAnchor());
    return url;
}

void PayOptWindow::helpClick()
{
    emit helpRequested(PaymentHelpUrl(m_paths));
}

void PayOptWindow::closeEvent(QCloseEvent *event)
{
    // Only hidden: the selected option stays the session's method, and the
    // main window must not stay disabled behind a dialog that is gone.
    event->ignore();
    if (m_owner)
        m_owner->setEnabled(true);
    hide();
}

void PayOptWindow::reject()
{
    close();
}

void PayOptWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The keys go back to the main window, also without a window manager.
    if (!event->spontaneous() && m_owner && m_owner->isVisible() && m_owner->isEnabled())
        m_owner->activateWindow();
    if (!event->spontaneous())
        emit closed();
}

void PayOptWindow::open(bool disableOwner)
{
    if (disableOwner && m_owner)
        m_owner->setEnabled(false);
    PlaceOverOwnerOnce(this, m_owner);
    show();
    raise();
    activateWindow();
}

PaymentMethod PayOptWindow::waitForMethod()
{
    if (m_options.method() != PaymentMethod::None)
        return m_options.method();
    open(true);
    QPointer<PayOptWindow> self(this);
    QPointer<QWidget> owner = m_owner;
    PaymentOptions &options = m_options;
    if (isVisible()) {
        QEventLoop loop;
        connect(this, &PayOptWindow::closed, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Whatever ended the wait, the owner is usable again.
    if (owner && (!self || !self->isVisible()))
        owner->setEnabled(true);
    return options.method();
}

void PayOptWindow::bringToFrontIfShown()
{
    if (!isVisible())
        return;
    show();
    raise();
    activateWindow();
}
