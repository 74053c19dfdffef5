// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/help.h"

#include "server/gui/infowindow.h"
#include "server/serverconnection.h"
#include "core/gui/messagebox.h"
#include "core/config.h"
#include "shell/gui/mainwindow.h"
#include "core/gui/hoverlabel.h"
#include "core/gui/placement.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QUrl>

// Shows help pages and the service's web site in one shared information window.
// ConnectHelpCommands() ties the fixed commands to it and BuildQuickHelpMenu() the topic items,
// and both reach OpenHelpPage() with a target that names page, anchor and caption. The connections
// hold references to the paths, the information window and the server, so these must outlive the
// actions they serve.
void OpenHelpPage(const DataPaths &paths, InfoWindow &info, const HelpTarget &target)
{
    info.setPanelVisible(false);
    const QString path = HelpPagePath(paths, target.page);
    // "qhelp.html" with an anchor takes both calls, another page with an anchor only the second,
    // and a page without an anchor only this one.
    if (target.page == QLatin1String("qhelp.html") || target.anchor.isEmpty())
        info.showLocalPage(path);
    if (!target.anchor.isEmpty())
        info.showLocalPage(path, target.anchor);
    info.setBrowserVisible(true);
    // Without a caption the window keeps the title it had.
    if (target.caption)
        info.setWindowTitle(*target.caption);
    // Over the window the command came from, not in the screen's corner.
    PlaceOverOwnerOnce(&info, info.owner() ? info.owner() : QApplication::activeWindow());
    info.show();
    info.raise();
    info.activateWindow();
}

namespace {

// "Food & Water" becomes "Food && Water", which Qt draws with a single "&".
QString menuCaption(const QString &topic)
{
    // A "&" in a topic is shown, not taken as the item's access key.
    return QString(topic).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void connectQuickHelpItem(const DataPaths &paths, QAction *item, InfoWindow &info)
{
    QObject::connect(item, &QAction::triggered, item, [&paths, item, &info] {
        // An item without data falls back on its own text, which is the case for the first item
        // when the file names no topic.
        const QVariant topic = item->data();
        OpenHelpPage(paths, info, QuickHelpTarget(topic.isValid() ? topic.toString() : item->text()));
    });
}

} // namespace

void BuildQuickHelpMenu(const DataPaths &paths, MainWindow &window, InfoWindow &info)
{
    if (window.qhelp1.isEmpty())
        return;
    const QStringList topics = ReadQuickHelpTopics(HelpPagePath(paths, QStringLiteral("qhelp.html")));
    for (qsizetype n = 0; n < topics.size(); ++n) {
        QAction *item = n == 0 ? window.qhelp1.first() : window.addMenuArrayItem(window.qhelp1, QString());
        if (!item)
            break;
        item->setText(menuCaption(topics.at(n)));
        // The topic is kept unchanged beside the caption, whose "&" signs are doubled and would no
        // longer match the topic's name.
        item->setData(topics.at(n));
    }
    // A loop of its own, so that the first item is connected even without topics. Running it twice
    // would make one click open the page twice.
    for (QAction *item : std::as_const(window.qhelp1))
        connectQuickHelpItem(paths, item, info);
}

void ShowAbout()
{
    QString extra = QCoreApplication::translate("Help", "About");
    ShowAppMessage(AppMessageCode::About, AppMessageTitleKind::Plain, extra);
}

void ShowServiceWebSite(MainWindow &window, InfoWindow &info, const QString &serviceUrl)
{
    window.setEnabled(false);
    info.setOwner(&window);
    info.setPanelVisible(false);
    info.setBrowserVisible(false);
    info.navigate(QUrl(serviceUrl));
    info.setWindowTitle(QLatin1Char(' ') + ProductName() + QCoreApplication::translate("Help", " web site - Live"));
    info.setBrowserVisible(true);
    info.show();
    info.raise();
}

void ConnectHelpCommands(const DataPaths &paths, MainWindow &window, InfoWindow &info, ServerConnection &server)
{
    const auto manual = [&paths, &info] { OpenHelpPage(paths, info, HelpTargetFor(HelpCommand::Manual)); };
    QObject::connect(window.mnuHelp, &QAction::triggered, &window, manual);
    QObject::connect(window.MMHelp, &QAction::triggered, &window, manual);
    QObject::connect(window.Label11[1], &HoverLabel::clicked, &window, manual);
    QObject::connect(window.mnuSubmitList, &QAction::triggered, &window,
                     [&paths, &info] { OpenHelpPage(paths, info, HelpTargetFor(HelpCommand::SubmitToList)); });
    QObject::connect(window.whatisBtn1, &QAction::triggered, &window,
                     [&paths, &info] { OpenHelpPage(paths, info, HelpTargetFor(HelpCommand::WhatIsButton)); });
    QObject::connect(window.mnuAbout, &QAction::triggered, &window, [] { ShowAbout(); });
    // The address is asked for at each click, not once when connecting.
    QObject::connect(window.gotoALVweb, &QAction::triggered, &window, [&window, &info, &server] {
        ShowServiceWebSite(window, info, server.serviceUrl());
    });
}
