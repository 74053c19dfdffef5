// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/newsbinding.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/gui/hoverlabel.h"
#include "server/gui/infowindow.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"
#include "server/gui/programend.h"
#include "server/notices.h"
#include "server/serverconnection.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"

#include <QTimer>

// Fetches the service's news, shows its state on the main window's shapes and label, and carries
// out what a click on that label calls for. The state lives in m_news, which outlasts each call;
// drawNewsIndicator copies it to the widgets and so comes last in both the fetch and the click. An
// update that starts ends the program through m_end instead.
NewsBinding::NewsBinding(MainWindow &window, NewsIndicator &news, ServerConnection &server, WaitWindowSlot &wait,
                         InfoWindow &info, ProgramEnd &end)
    : QObject(&window)
    , m_window(window)
    , m_news(news)
    , m_server(server)
    , m_wait(wait)
    , m_info(info)
    , m_end(end)
{
    connect(window.Label12, &HoverLabel::clicked, this, [this] { newsClicked(); });
}

void NewsBinding::fetchNews()
{
    {
        // The inner braces end the wait before the indicator is drawn, because the wait object is
        // destroyed at the closing one.
        const CancellableWait wait(m_wait, m_server.fetchService(), m_server.serviceUrl());
        FetchNews(m_server, m_news, VersionText());
    }
    drawNewsIndicator();
}

UpdaterOutcome NewsBinding::runProgramUpdate()
{
    ProgramUpdate update(m_server, ExecutableFolder(), Config().updaterPublicKey);
    const UpdaterOutcome outcome = update.downloadAndRunUpdater();
    // The outcome is still returned after quit, so that newsClicked can tell a started updater
    // from a failure and skip its message and redraw.
    if (outcome == UpdaterOutcome::Started)
        m_end.quit(0);
    return outcome;
}

void NewsBinding::drawNewsIndicator()
{
    MainWindow &window = m_window;
    // Off only stops the blinking; the shapes and the label keep the colours they had.
    if (m_news.state() == NewsIndicator::State::Off) {
        window.Timer2->stop();
        return;
    }
    window.Shape5->setFillColour(Colours::system(int(m_news.shape5Fill())));
    // The label's colour is set against Shape5's fill, so the fill has to be set first.
    Colours::setForeground(window.Label12, Colours::system(int(m_news.labelColour())), window.Shape5->fillColour());
    if (m_news.state() == NewsIndicator::State::Read) {
        window.Shape5->setBorderColour(Colours::system(int(m_news.shape5Border())));
        window.Shape7->setBorderColour(Colours::system(int(m_news.shape7Border())));
        window.Shape7->setFillStyle(ShapeControl::Transparent);
    }
    if (m_news.timerEnabled())
        window.Timer2->start(NewsIndicator::BlinkIntervalMs);
    else
        window.Timer2->stop();
}

void NewsBinding::newsClicked()
{
    MainWindow &window = m_window;
    const NewsClick click = m_news.click(Config().selfUpdate);
    switch (click.action) {
    case NewsAction::Nothing:
        return;
    case NewsAction::ResetOnly:
        // Nothing to show, but the indicator is still redrawn below.
        break;
    case NewsAction::ShowMessage:
        ShowMessageBox({click.title, click.message, QMessageBox::NoIcon, QMessageBox::Ok});
        break;
    case NewsAction::OfferUpdate:
        // Declining goes straight to the redraw, with nothing downloaded.
        if (AskYesNo(click.message, click.title)) {
            // Started, the updater takes over and the program has ended.
            const UpdaterOutcome result = runProgramUpdate();
            if (result == UpdaterOutcome::Started)
                return;
            ShowMessageBox({click.title, UpdaterFailureText(result), QMessageBox::Warning, QMessageBox::Ok});
        }
        break;
    case NewsAction::AnnounceVersion:
        // The package manager owns this copy's files: nothing is fetched.
        ShowMessageBox({click.title, NewVersionElsewhereText(m_server.serviceUrl()), QMessageBox::Information,
                        QMessageBox::Ok});
        break;
    case NewsAction::OfferNewsPage:
        if (AskYesNo(click.message, click.title)) {
            // The main window stays disabled while the page is open. The connection is
            // single-shot, so opening the page again later does not pile up handlers.
            window.setEnabled(false);
            InfoWindow &info = m_info;
            info.setOwner(&window);
            OpenWebAddress(info, QUrl(NewsPageUrl(m_server.serviceUrl())));
            // The window comes back when the information window closes.
            QObject::connect(&info, &InfoWindow::closed, &window, [&window] { window.setEnabled(true); },
                             Qt::SingleShotConnection);
        }
        break;
    }
    drawNewsIndicator();
}
