// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/programupdate.h"

#include <QObject>

class InfoWindow;
class MainWindow;
class NewsIndicator;
class ProgramEnd;
class ServerConnection;
class WaitWindowSlot;

// The "System Message" box: the news fetched after the splash, its blinking
// indicator and what a click on it does (a message, the news page, the
// program update). Made with the main window and its child; the notice is
// the run's.
class NewsBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewsBinding)

public:
    NewsBinding(MainWindow &window, NewsIndicator &news, ServerConnection &server, WaitWindowSlot &wait,
                InfoWindow &info, ProgramEnd &end);

    // The news, with a wait the donor may cancel, then the indicator drawn.
    void fetchNews();
    // A click on the indicator.
    void newsClicked();
    // The program update a kind-2 notice asks for: the updater downloaded,
    // checked against its signature and started, then the program ends at
    // once. Any other outcome leaves the program running.
    UpdaterOutcome runProgramUpdate();

private:
    void drawNewsIndicator();

    MainWindow &m_window;
    NewsIndicator &m_news;
    ServerConnection &m_server;
    WaitWindowSlot &m_wait;
    InfoWindow &m_info;
    ProgramEnd &m_end;
};
