// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/singleinstance.h"

#include "core/platform.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

// Keeps one listening instance per store identity by means of a local socket. claim() first uses
// askRunning() to send a raise request to whoever listens at the address; only when nobody does,
// and the lock is held, does it listen there itself. From then on its handlers answer later starts
// from the event loop and emit raiseRequested().
constexpr int AnswerWaitMs = 5000;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray RaisedAnswer = QByteArrayLiteral("raised\n");

} // namespace

SingleInstance::SingleInstance(const QString &storeIdentity, QObject *parent)
    : QObject(parent)
    , m_address(Platform::LocalSocketAddress(socketNameFor(storeIdentity)))
{
}

SingleInstance::~SingleInstance() = default;

// Hashing gives the same name for the same identity in every run, and a fixed length: 7 characters
// of prefix and 24 hex digits, 31 in all.
QString SingleInstance::socketNameFor(const QString &storeIdentity)
{
    const QByteArray hash = QCryptographicHash::hash(storeIdentity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("alvora-") + QString::fromLatin1(hash.left(24));
}

// True means that something accepted the connection, even if it then stays silent; answered tells
// whether the exact reply came.
bool SingleInstance::askRunning(bool *answered) const
{
    *answered = false;
    QLocalSocket socket;
    socket.connectToServer(m_address);
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    socket.write(RaiseRequest);
    if (!socket.waitForBytesWritten(AnswerWaitMs))
        return true;
    QByteArray reply;
    // Each arriving piece starts a new wait; a timeout or a closed connection ends the loop with
    // what came so far.
    while (!reply.contains('\n') && socket.waitForReadyRead(AnswerWaitMs))
        reply += socket.readAll();
    *answered = reply == RaisedAnswer;
    return true;
}

SingleInstance::Outcome SingleInstance::claim()
{
    // Two starts at the same moment must not both find nobody and both
    // listen: the check and the listen are made under one lock.
    QLockFile lock(m_address + QStringLiteral(".lock"));
    lock.setStaleLockTime(2 * AnswerWaitMs + 5000);
    const bool locked = lock.tryLock(2 * AnswerWaitMs + 5000);

    bool answered = false;
    if (askRunning(&answered))
        return answered ? Outcome::OtherRaised : Outcome::OtherSilent;
    // Without the lock another start may be about to listen, so the address is left alone.
    if (!locked)
        return Outcome::Unguarded;

    // Nobody answers: whatever is left at the address is a crashed run's.
    QLocalServer::removeServer(m_address);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_address)) {
        m_server.reset();
        return Outcome::Unguarded;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) {
                    // A peer that never ends its line is not kept for ever.
                    if (client->bytesAvailable() > 64)
                        client->abort();
                    return;
                }
                const QByteArray request = client->readLine(64);
                if (request == RaiseRequest) {
                    emit raiseRequested();
                    client->write(RaisedAnswer);
                    client->flush();
                }
                // Any other line is closed without an answer, which the asking side's claim()
                // reports as OtherSilent.
                client->disconnectFromServer();
            });
        }
    });
    return Outcome::First;
}
