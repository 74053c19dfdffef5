// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/recordsbinding.h"

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settingstable.h"
#include "records/gui/givingstatementwindow.h"
#include "records/gui/printer.h"
#include "records/history.h"
#include "records/recall.h"
#include "records/sessioncheckout.h"
#include "server/gui/infowindow.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"
#include "core/gui/showndate.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/gui/yeargivingbinding.h"

#include <QAction>
#include <QCoreApplication>
#include <QTextBrowser>
#include <QTextCharFormat>

// Joins the History menu's actions to the history, printing, statement and recall functions. The
// actions read their input when chosen: the history file through the data paths, the current
// session through the controller, the last session from the settings. Printing goes through a
// target built on the main window and the wait window, and a recall ends in the live session. The
// constructor keeps references to what it is given, so those objects must outlive it.
RecordsBinding::RecordsBinding(MainWindow &window, SessionController &controller, InfoWindow &info,
                               WaitWindowSlot &wait, const SettingsStore &settings, const DataPaths &paths,
                               std::function<QString()> sessionSummary)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_info(info)
    , m_wait(wait)
    , m_settings(settings)
    , m_paths(paths)
    , m_sessionSummary(std::move(sessionSummary))
{
    connect(window.mnuHistory, &QAction::triggered, this, [this] { showHistory(); });
    connect(window.mnuPrntSession, &QAction::triggered, this, [this] { printSession(); });
    connect(window.mnuPrtHistory, &QAction::triggered, this, [this] { printHistory(); });
    connect(window.mnuStatement, &QAction::triggered, this,
            [this] { ShowGivingStatement(HistoryFilePath(m_paths), &m_window, ListCountryLookup(m_window)); });
    connect(window.mnuRecallSession, &QAction::triggered, this, [this] { recallLastSession(); });
}

// Does nothing when no history file exists yet, so the info window keeps the page it had.
void RecordsBinding::showHistory()
{
    const std::optional<QString> path = ExistingHistoryFile(m_paths);
    if (!path)
        return;
    InfoWindow &info = m_info;
    // A page shown before (the payment notice ends in a link) must not lend
    // its character format to the plain text.
    info.wb1->clear();
    info.wb1->setCurrentCharFormat(QTextCharFormat());
    ShowPlainTextFile(info, *path);
    info.setWindowTitle(QCoreApplication::translate("History", HistoryWindowCaption));
}

// Takes the rows from the live session and the text beside them from the summary function, which
// is called anew for each print and must therefore hold a function.
void RecordsBinding::printSession()
{
    PrintTarget target(&m_window, &m_wait);
    PrintSession(SessionPrintFromSession(m_controller.session(), m_sessionSummary()), target);
}

// Passes on the path without first looking for the file, unlike showHistory, which stops when
// there is none.
void RecordsBinding::printHistory()
{
    PrintTarget target(&m_window, &m_wait);
    PrintHistory(HistoryFilePath(m_paths), target);
}

void RecordsBinding::recallLastSession()
{
    // The recall looks names up in the loaded list, so without one there is nothing to match
    // against.
    if (!m_window.organizations())
        return;
    const QString lastSession = Settings::lastSession(m_settings);
    if (lastSession.isEmpty())
        return;
    // Names come from the rows already loaded; an unreadable catalogue finds
    // no names for the others, and nothing of them is put back.
    const std::optional<RecallPlan> plan = PlanRecallOnList(lastSession, m_window.organizations()->store(),
                                                            CatalogueFilePath(m_paths));
    // With no plan the running session stays untouched; it is changed only from here on.
    if (!plan)
        return;
    // The stored date has the month first: 03-09-2026 is 9 March, whatever order the donor's own
    // form of dates uses.
    DonationSession &session = m_controller.session();
    // The caption shows the stored date in the donor's form of dates.
    session.recallSession(ShownDateText(plan->date, QStringLiteral("MM-dd-yyyy")), RecallGifts(*plan, session));
    // The warning comes after the recall, so the gifts that could be put back are already in the
    // session when it shows.
    if (plan->unreadable > 0)
        ShowMessageBox({ProductName(), RecallUnreadableText(plan->unreadable), QMessageBox::Warning, QMessageBox::Ok});
}
