#include "server/gui/messageboxcatalogueupdateprompts.h"

#include "core/config.h"
#include "server/gui/waitwindow.h"
#include "core/gui/messagebox.h"

#include <QLabel>

void MessageBoxCatalogueUpdatePrompts::showMessage(quint8 code, quint8 titleKind)
{
    ShowAppMessage(code, titleKind);
}

bool MessageBoxCatalogueUpdatePrompts::askInstallNow()
{
    return AskYesNo(QString::fromLatin1(InstallNowQuestion));
}

bool MessageBoxCatalogueUpdatePrompts::confirmDiscardSession()
{
    ShownMessage message;
    message.title = ProductName();
    message.text = QString::fromLatin1(DiscardSessionQuestion);
    message.icon = QMessageBox::Question;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    return ShowMessageBox(message) == QMessageBox::Yes;
}

void MessageBoxCatalogueUpdatePrompts::showRetrievalFailed()
{
    ShownMessage message;
    message.title = ProductName();
    message.text = QString::fromLatin1(RetrievalFailedText);
    message.icon = QMessageBox::NoIcon;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
}

DownloadProgress WaitWindowDownloadProgress(WaitWindowSlot &wait)
{
    return [&wait](qint64 received, qint64 total) {
        if (total < 0) {
            if (!wait.current())
                wait.show(QString::fromLatin1(WaitWindow::DesignCaption), QString::fromLatin1(WaitWindow::DesignText));
            return;
        }
        if (received >= total) {
            wait.close();
            return;
        }
        // A large catalogue shows how far it got; a small one is there
        // before anyone could read a number.
        if (total >= LargeDownloadBytes && wait.current()) {
            const qint64 percent = received * 100 / total;
            wait.current()->label2()->setText(QStringLiteral("Retrieving Information. %1% received. Please wait...")
                                                  .arg(percent));
        }
    };
}
