// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running program per settings store: the first start listens on a
// local socket named after the store; a later start on the same store asks
// it to bring its window to the front and ends. Stores in different
// folders run side by side.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        First,          // this process runs; it now answers later starts
        OtherRaised,    // a running process has brought its window up: end
        OtherSilent,    // a process listens but did not answer in time: end
        Unguarded,      // no socket could be made: this process runs alone
    };

    // storeIdentity names the settings store (see SettingsStore::identity()).
    explicit SingleInstance(const QString &storeIdentity, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Asks a running process first; a socket nobody answers on (left by a
    // crashed run) is removed and taken over.
    Outcome claim();

    // The socket's name for a store: a hash, so that any folder name fits.
    static QString socketNameFor(const QString &storeIdentity);
    // The address the socket is made at (the runtime folder on Unix).
    QString socketAddress() const { return m_address; }

signals:
    // A later start asked for the window.
    void raiseRequested();

private:
    bool askRunning(bool *answered) const;

    QString m_address;
    std::unique_ptr<QLocalServer> m_server;
};
