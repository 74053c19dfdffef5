// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/resourcecommands.h"

#include "core/gui/placement.h"

#include "catalogue/gui/searchwindow.h"
#include "server/gui/infowindow.h"
#include "session/gui/wizardwindow.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"

// Makes the Find window and the wizard when first asked for and joins them to the main window and
// its session. The main window asks for them through two callbacks set here; a row found or an
// answer in the wizard then goes to the session as if chosen in the main window. In the other
// direction, a change of the session updates the wizard's fee question. Both windows are deleted
// when the main window announces its end, or with this object if that comes first.
ResourceCommands::ResourceCommands(MainWindow &window, SessionController &controller, InfoWindow &info,
                                   const DataPaths &paths, std::function<void()> showPaymentOptions)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_info(info)
    , m_paths(paths)
    , m_showPaymentOptions(std::move(showPaymentOptions))
{
    window.onShowSearch = [this] { showSearch(); };
    window.onShowWizard = [this] { showWizard(); };
    // The Find window reads the window's list: it goes before the list does.
    connect(&window, &MainWindow::aboutToBeDestroyed, this, &ResourceCommands::closeWindows);
}

// Often the second call, after the main window's signal. The QPointers are null by then, and
// deleting a null pointer does nothing.
ResourceCommands::~ResourceCommands()
{
    closeWindows();
}

void ResourceCommands::closeWindows()
{
    delete m_search.data();
    delete m_wizard.data();
}

// The main window's list must be loaded by now, since the new window is built on it. The QPointer
// turns null if the window is deleted elsewhere, and the next call then makes a new one.
SearchWindow &ResourceCommands::searchWindow()
{
    if (!m_search) {
        m_search = new SearchWindow(*m_window.organizations());
        connect(m_search, &SearchWindow::rowFound, this, &ResourceCommands::pickFoundRow);
        m_search->placeFor(m_window);
        TieToOwner(m_search, &m_window);
    }
    return *m_search;
}

WizardWindow &ResourceCommands::wizardWindow()
{
    if (!m_wizard) {
        m_wizard = new WizardWindow;
        TieToOwner(m_wizard, &m_window);
        m_wizard->setHelpWindow(&m_info, m_paths);
        // The answers go through the same session methods as the fee and entry items of the main
        // window's menu, so both ways have the same effect.
        connect(m_wizard, &WizardWindow::feeModeChosen, this, [this](WizardFeeMode mode) {
            DonationSession &session = m_controller.session();
            if (mode == WizardFeeMode::AddToBudget)
                session.chooseAddFees();
            else
                session.chooseDeductFees();
        });
        connect(m_wizard, &WizardWindow::entryModeChosen, this, [this](WizardEntryMode mode) {
            DonationSession &session = m_controller.session();
            if (mode == WizardEntryMode::Currency)
                session.chooseCurrency();
            else
                session.choosePercentOfBalance();
        });
        connect(m_wizard, &WizardWindow::paymentOptionsRequested, this, [this] {
            if (m_showPaymentOptions)
                m_showPaymentOptions();
        });
        // The wizard stays open beside the main window: a gift given or a
        // New Session meanwhile fixes or frees its fee question.
        connect(&m_controller.session(), &DonationSession::changed, m_wizard, [this] { showFeeLock(); });
        // The signal reports later changes only; a wizard opened after the fees were fixed needs
        // this first call to show it.
        showFeeLock();
    }
    return *m_wizard;
}

// An empty value leaves the question free. When the session has locked its fees, the value is the
// mode in force: with fees deducted, the wizard is held at DeductFromBudget.
void ResourceCommands::showFeeLock()
{
    const DonationSession &session = m_controller.session();
    std::optional<WizardFeeMode> fixed;
    if (session.feeHandlingLocked())
        fixed = session.feesDeducted() ? WizardFeeMode::DeductFromBudget : WizardFeeMode::AddToBudget;
    if (m_wizard)
        m_wizard->setFixedFeeMode(fixed);
}

void ResourceCommands::showSearch()
{
    SearchWindow &window = searchWindow();
    // Showing a window that is already open does not bring it forward, so it is also raised and
    // activated.
    window.show();
    window.raise();
    window.activateWindow();
}

void ResourceCommands::showWizard()
{
    WizardWindow &window = wizardWindow();
    // Over the main window the first time, as the program's other dialogs.
    PlaceOverOwnerOnce(&window, &m_window);
    window.show();
    window.raise();
    window.activateWindow();
}

// Selects the row in the list first, then in the session, and ends with the call a released left
// button makes. That last step acts on the selected row, so it must come after both.
void ResourceCommands::pickFoundRow(int row)
{
    m_window.ListView1->selectRow(row, true);
    DonationSession &session = m_controller.session();
    session.selectRow(row);
    session.listLeftReleased();
}
