/*
 * Lets the donor pick how a session is paid for and holds back the main window or a waiting
 * checkout until that is settled. One dialog is built on first use and afterwards only hidden and
 * shown again. A click on an option goes straight to PaymentOptions, whose methodChanged signal
 * comes back to the radio buttons, so both stay in step whoever changes the method. Continue
 * confirms the method, hides the dialog and may resume a checkout. Hiding emits closed(), which
 * ends the local event loop of WaitForPaymentMethod.
 */
#include "records/gui/frmpayopt.h"
#include "core/gui/buttongroup.h"
#include "core/gui/placement.h"

#include "records/paymentoptions.h"
#include "server/gui/frminfo.h"
#include "core/datapaths.h"
#include "shell/gui/frmalv.h"

#include <QAction>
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

// A QPointer, so it turns null when the dialog is deleted by whatever route, and PayOpt() then
// builds a new one.
QPointer<PayOptWindow> g_payOpt;

struct OptionText
{
    const char *caption;
    const char *toolTip;
};

// The position is the radio button's id and the index handed to PaymentMethodFromIndex, so
// reordering the entries would change which method a button selects.
constexpr OptionText Options[3] = {
    {"Credit Card", "Debited from Credit Card - Fees Apply - - Press Help for more info"},
    {"Funds Transfer", "Founds Transfer from available funds on your account - Press Help for more info"},
    {"e-check", "Transfer from your Bank account - Fees apply - Press Help for more info"},
};

} // namespace

PayOptWindow::PayOptWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPayOpt"));
    setWindowTitle(QStringLiteral(" Payment Options"));

    Label1 = new QLabel(QStringLiteral("What form of payment would you like to use for this session?"
                                       "              For more information press the Help button."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    Option1Group = new QButtonGroup(this);
    auto *options = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(Options[i].caption), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setToolTip(QString::fromLatin1(Options[i].toolTip));
        Option1Group->addButton(Option1[i], i);
        options->addWidget(Option1[i]);
    }
    // idClicked comes from the user's clicks and not from setChecked, so showMethod can set a
    // button without selecting the method a second time.
    connect(Option1Group, &QButtonGroup::idClicked, this, &PayOptWindow::optionClicked);

    Command1[0] = new QPushButton(QStringLiteral("&Continue"), this);
    Command1[0]->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    Command1[0]->setEnabled(false);
    Command1[1] = new QPushButton(QStringLiteral("&Help"), this);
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
    column->addLayout(options);
    column->addLayout(buttons);
    setMinimumWidth(360);

    // The buttons follow the method when someone else changes it (a new
    // session deselects it).
    connect(&PaymentOptions::instance(), &PaymentOptions::methodChanged, this, &PayOptWindow::showMethod);
    // The method may have been selected before the dialog was built, and no signal will tell of
    // that.
    showMethod(SelectedPaymentMethod());
}

PayOptWindow::~PayOptWindow() = default;

void PayOptWindow::setMainWindow(MainWindow *main)
{
    m_main = main;
}

MainWindow *PayOptWindow::mainWindow() const
{
    return m_main;
}

void PayOptWindow::showMethod(PaymentMethod method)
{
    // A negative index stands for no method, which leaves all three buttons unchecked.
    const int index = PaymentMethodIndex(method);
    if (index < 0)
        DeselectAll(Option1Group);
    else if (!Option1[index]->isChecked())
        Option1[index]->setChecked(true);
}

void PayOptWindow::optionClicked(int index)
{
    PaymentOptions::instance().select(PaymentMethodFromIndex(index));
    Command1[0]->setEnabled(true);
}

void PayOptWindow::continueClick()
{
    // Continue is only enabled after a click on an option; a method chosen
    // elsewhere and then cleared must not confirm "nothing".
    const PaymentMethod method = SelectedPaymentMethod();
    if (method == PaymentMethod::None)
        return;

    // Enabled before hide(), because hideEvent activates the main window only when it is enabled.
    if (m_main)
        m_main->setEnabled(true);
    // The next Continue needs a new click on an option, even though the old one still shows as
    // checked.
    Command1[0]->setEnabled(false);
    if (m_main && m_main->mnuChgPayMethod)
        m_main->mnuChgPayMethod->setEnabled(false);
    if (m_main && m_main->Label4) {
        m_main->Label4->setText(PaymentMethodLine(method));
        m_main->Label4->setProperty("tag", QStringLiteral("1"));
    }
    // Confirmed before hide() and onFinishSession, so that a waiting caller and the resumed
    // checkout both find the method settled.
    PaymentOptions::instance().confirm();
    hide();

    if (m_main && m_main->Command1_1
        && ShouldResumeCheckout(m_main->Command1_1->property("tag").toString())) {
        // Cleared before the callback runs, so one waiting checkout is resumed once and not again
        // at the next Continue.
        m_main->Command1_1->setProperty("tag", QString());
        if (onFinishSession)
            onFinishSession();
    }
}

QUrl PaymentHelpUrl()
{
    QUrl url = QUrl::fromLocalFile(DataFilePath(QStringLiteral("qhelp.html")));
    // Set apart from the path: fromLocalFile would encode a "#" as part of the file name.
    url.setFragment(PaymentHelpAnchor());
    return url;
}

void PayOptWindow::helpClick()
{
    if (onShowHelp)
        onShowHelp(PaymentHelpUrl());
    else
        ShowLocalPage(DataFilePath(QStringLiteral("qhelp.html")), PaymentHelpAnchor());
}

void PayOptWindow::closeEvent(QCloseEvent *event)
{
    // Only hidden: the selected option stays the session's method, and the
    // main window must not stay disabled behind a dialog that is gone.
    event->ignore();
    if (m_main)
        m_main->setEnabled(true);
    hide();
}

void PayOptWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The keys go back to the main window, also without a window manager.
    if (!event->spontaneous() && m_main && m_main->isVisible() && m_main->isEnabled())
        m_main->activateWindow();
    // A spontaneous hide comes from the window system, for instance on minimising; it must not end
    // the wait in WaitForPaymentMethod.
    if (!event->spontaneous())
        emit closed();
}

PayOptWindow &PayOpt()
{
    if (!g_payOpt) {
        g_payOpt = new PayOptWindow;
        // The dialog has no parent that would delete it, so it is tied to the end of the program
        // here.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_payOpt.data(), &QObject::deleteLater);
    }
    return *g_payOpt;
}

bool PayOptExists()
{
    return !g_payOpt.isNull();
}

void DestroyPayOpt()
{
    delete g_payOpt.data();
    g_payOpt = nullptr;
}

void OpenPaymentOptions(MainWindow &main)
{
    PayOptWindow &dialog = PayOpt();
    dialog.setMainWindow(&main);
    PlaceOverOwnerOnce(&dialog, &main);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void ShowPaymentOptions(MainWindow &main)
{
    // The dialog has no parent and so stays usable while the main window is disabled;
    // continueClick and closeEvent enable that window again.
    main.setEnabled(false);
    OpenPaymentOptions(main);
}

PaymentMethod WaitForPaymentMethod(MainWindow &main)
{
    if (SelectedPaymentMethod() != PaymentMethod::None)
        return SelectedPaymentMethod();
    ShowPaymentOptions(main);
    PayOptWindow &dialog = PayOpt();
    // A dialog that did not become visible would never send closed(), and the loop would not end.
    if (dialog.isVisible()) {
        QEventLoop loop;
        QObject::connect(&dialog, &PayOptWindow::closed, &loop, &QEventLoop::quit);
        // The dialog may be deleted during the wait, so the reference is not used after the loop;
        // PayOptExists() is asked first, since PayOpt() would build a new dialog.
        QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Whatever ended the wait, the main window is usable again.
    if (!PayOptExists() || !PayOpt().isVisible())
        main.setEnabled(true);
    return SelectedPaymentMethod();
}

void InstallPaymentOptions(MainWindow &main)
{
    PayOpt().setMainWindow(&main);
    // With the main window as context object, the connection ends before its reference could
    // dangle.
    if (main.mnuChgPayMethod)
        QObject::connect(main.mnuChgPayMethod, &QAction::triggered, &main, [&main] { OpenPaymentOptions(main); });
    // Brings forward a dialog that is already shown and never opens one; PayOptExists() comes
    // first because PayOpt() alone would create it.
    main.onBackgroundClick = [] {
        if (PayOptExists() && PayOpt().isVisible()) {
            PayOpt().show();
            PayOpt().raise();
            PayOpt().activateWindow();
        }
    };
}
