// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/help.h"

class InfoWindow;
class MainWindow;
class ServerConnection;

// Shows a help page in the information window: the text panel hidden, the
// page in the browser (a quick-help topic first opens the page, then jumps
// to the topic), the caption where the command gives one.
void OpenHelpPage(const DataPaths &paths, InfoWindow &info, const HelpTarget &target);

// Fills Help > "Quick Help" from the anchors of "qhelp.html": topic i is
// item qhelp1_i; item 0 keeps "qhelp1" when the file names no topic. Every
// item opens its topic. Run once per window.
void BuildQuickHelpMenu(const DataPaths &paths, MainWindow &window, InfoWindow &info);

// Connects the Help menu, the "&Help" label, the pop-up "Help" and "What is
// this button?" items, "&About" and "Go to ALV on the web". Once per window.
void ConnectHelpCommands(const DataPaths &paths, MainWindow &window, InfoWindow &info, ServerConnection &server);

// "&About": message 7 with the extra text "About".
void ShowAbout();
// "Go to ALV on the web": the service's web site, main window disabled
// until the information window closes.
void ShowServiceWebSite(MainWindow &window, InfoWindow &info, const QString &serviceUrl);
