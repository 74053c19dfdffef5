// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/messagebox.h"

#include "core/appmessage.h"
#include "core/config.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// The one process-wide seam of the program: message boxes are asked for from
// every window and from logic that has no window to hand, as Qt's own
// qInstallMessageHandler is, and tests answer them here instead of a person.
MessageHandler &messageHandler()
{
    static MessageHandler handler;
    return handler;
}

QuitHandler &quitHandler()
{
    static QuitHandler handler;
    return handler;
}

// Without a widget application there is nobody to ask: the box goes to the
// error output and the answer is the cautious one.
QMessageBox::StandardButton answerWithoutWindow(const ShownMessage &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
    if (message.buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    if (message.buttons.testFlag(QMessageBox::Ok))
        return QMessageBox::Ok;
    return QMessageBox::NoButton;
}

void defaultQuit(int exitCode)
{
    // Inside the event loop, leaving it lets the windows and the application
    // object close in order. Before any loop runs (a fatal error during
    // start-up) QCoreApplication::exit would be ignored and the program would
    // go on as if nothing had happened, so it ends here and now.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

} // namespace

void SetMessageHandler(MessageHandler handler)
{
    messageHandler() = std::move(handler);
}

QMessageBox::StandardButton ShowMessageBox(const ShownMessage &message)
{
    if (const MessageHandler &handler = messageHandler())
        return handler(message);
    // Smoke runs and benchmarks (--quit-after-load) have nobody to click
    // either: a box would wait for ever, so it goes to the error output too.
    // A fatal one then ends the program with a non-zero status.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || Config().quitAfterLoad)
        return answerWithoutWindow(message);

    QMessageBox box(message.icon, message.title, message.text, message.buttons);
    // The texts are the program's own notices with server answers, typed
    // names and file names put in: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (message.buttons.testFlag(QMessageBox::Yes))
        box.setDefaultButton(QMessageBox::Yes);
    else if (message.buttons.testFlag(QMessageBox::Ok))
        box.setDefaultButton(QMessageBox::Ok);
    const int pressed = box.exec();
    return static_cast<QMessageBox::StandardButton>(pressed);
}

bool AskYesNo(const QString &text, const QString &title)
{
    ShownMessage message;
    message.title = title.isEmpty() ? ProductName() : title;
    message.text = text;
    message.icon = QMessageBox::NoIcon;
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    return ShowMessageBox(message) == QMessageBox::Yes;
}

void ShowAppMessage(quint8 code, quint8 titleKind, QString &extra)
{
    const AppMessage built = BuildAppMessage(code, titleKind, extra);
    ShownMessage message;
    message.title = built.title;
    message.text = built.text;
    message.icon = QMessageBox::Information;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
}

void ShowAppMessage(quint8 code, quint8 titleKind)
{
    QString none;
    ShowAppMessage(code, titleKind, none);
}

void ShowServiceUnavailable()
{
    ShowAppMessage(AppMessageCode::ServiceUnavailable, AppMessageTitleKind::FailedToConnect);
}

void ShowInputError(const QString &text)
{
    ShownMessage message;
    message.title = ProductName() + QCoreApplication::translate("AppMessage", " - Input Error");
    message.text = text;
    message.icon = QMessageBox::Warning;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
}

void ShowFatalErrorAndQuit(const QString &text)
{
    ShownMessage message;
    message.title = ProductName();
    message.text = text;
    message.icon = QMessageBox::Critical;
    message.buttons = QMessageBox::Ok;
    ShowMessageBox(message);
    QuitProgram(1);
}

void SetQuitHandler(QuitHandler handler)
{
    quitHandler() = std::move(handler);
}

void QuitProgram(int exitCode)
{
    if (const QuitHandler &handler = quitHandler())
        handler(exitCode);
    else
        defaultQuit(exitCode);
}
