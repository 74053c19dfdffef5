// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/messageboxcatalogueupdateprompts.h"

#include "core/config.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"

#include <QCoreApplication>
#include <QLabel>

// Puts the catalogue check's questions and notices on screen as message boxes, and its download
// progress into the wait window. The two questions hand the user's choice back as a bool, so the
// decision stays with the check. The progress callback keeps no state of its own: what it does
// next depends on the reported sizes and on whether the slot currently holds a window.
void MessageBoxCatalogueUpdatePrompts::showMessage(quint8 code, quint8 titleKind)
{
    ShowAppMessage(code, titleKind);
}

bool MessageBoxCatalogueUpdatePrompts::askInstallNow()
{
    return AskYesNo(QCoreApplication::translate("CatalogueUpdate", InstallNowQuestion));
}

bool MessageBoxCatalogueUpdatePrompts::confirmDiscardSession()
{
    ShownMessage message;
    message.title = ProductName();
    message.text = QCoreApplication::translate("CatalogueUpdate", DiscardSessionQuestion);
    message.icon = QMessageBox::Question;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    // Only Yes gives true; every other result leaves the session alone.
    return ShowMessageBox(message) == QMessageBox::Yes;
}

void MessageBoxCatalogueUpdatePrompts::showRetrievalFailed()
{
    ShownMessage message;
    message.title = ProductName();
    message.text = QCoreApplication::translate("CatalogueUpdate", RetrievalFailedText);
    message.icon = QMessageBox::NoIcon;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
}

DownloadProgress WaitWindowDownloadProgress(WaitWindowSlot &wait)
{
    // The callback holds the slot by reference, so the slot must outlive it.
    return [&wait](qint64 received, qint64 total) {
        // A negative total means the size is unknown. This can be reported repeatedly, so the
        // window is shown only if none is there.
        if (total < 0) {
            if (!wait.current())
                wait.show(WaitWindow::tr(WaitWindow::DesignCaption), WaitWindow::tr(WaitWindow::DesignText));
            return;
        }
        // Also met by 0 of 0, so an empty download closes the window too.
        if (received >= total) {
            wait.close();
            return;
        }
        // A large catalogue shows how far it got; a small one is there
        // before anyone could read a number.
        if (total >= LargeDownloadBytes && wait.current()) {
            // Multiplied before the integer division: 262144 of 1048576 gives 25. As received is
            // below total here, 100 never appears.
            const qint64 percent = received * 100 / total;
            wait.current()->label2()->setText(WaitWindow::tr("Retrieving Information. %1% received. Please wait...")
                                                  .arg(percent));
        }
    };
}
