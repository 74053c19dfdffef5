// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ServerConnection;
class SettingsStore;

inline constexpr auto UpdaterDownloadPath = "downloads/updater.exe";
// The detached signature is published beside the updater.
inline constexpr auto UpdaterSignatureSuffix = ".sig";

// "updater" with the platform's executable suffix: "updater.exe" on Windows,
// "updater" elsewhere.
QString UpdaterFileName();

// Starts the checked updater, held open, with no arguments, detached, without
// a shell; false when it could not be started.
using UpdaterLauncher = std::function<bool(const Platform::PinnedFile &updater)>;
// The real launcher: exactly the open file is started, in workingFolder,
// minimized with the focus on Windows.
bool StartUpdaterDetached(const Platform::PinnedFile &updater, const QString &workingFolder);

// Whether signature is publicKey's Ed25519 signature of message. A key or a
// signature of the wrong size never verifies.
bool VerifyUpdaterSignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);
// The 32 bytes of a base64 key; empty when the text is no such key.
QByteArray DecodeUpdaterPublicKey(const QString &base64);

enum class UpdaterOutcome {
    Started,            // the program is to end now
    DownloadFailed,     // nothing arrived
    SignatureMissing,   // no signature of the right form was published
    SignatureInvalid,   // the file is not the one the service signed
    KeyInvalid,         // the program's key is unusable: nothing can be trusted
    WriteFailed,        // the file could not be written whole
    StartFailed,
};

// What the donor is told when the update did not start: it could not be
// verified (nothing arrived, no or a bad signature, no usable key), or it
// could not be written or started. Never that there is no update.
QString UpdaterFailureText(UpdaterOutcome outcome);

// The program update: fetching, checking and starting the updater, and
// removing it once the updater has reported through `updater` that it is
// done. The updater is written into a private folder of its own inside
// programFolder, and what is checked is the very file that is started.
class ProgramUpdate final
{
public:
    // publicKeyBase64: the program's UpdaterPublicKey.
    ProgramUpdate(ServerConnection &server, QString programFolder, QString publicKeyBase64,
                  UpdaterLauncher launcher = {});

    // "updater" in the program's folder, where earlier versions left it;
    // the clean-up removes it as well as the private folders.
    QString updaterPath() const;
    // Where the last started updater stands; "" when none was started.
    const QString &startedPath() const { return m_startedPath; }

    // Downloads the updater and its signature, checks the bytes, writes them
    // into a new private folder, checks again what the open file holds and
    // starts that open file. A file that fails is deleted and never started.
    // On Started the caller ends the program at once, without the main
    // window's closing steps.
    UpdaterOutcome downloadAndRunUpdater();

    // Tests: runs between the last check and the start, with the path of the
    // file about to be started.
    void setAfterCheck(std::function<void(const QString &path)> afterCheck) { m_afterCheck = std::move(afterCheck); }

    // When `updater` holds exactly "1": deletes the updater file and the
    // private folders (a missing file or a failed deletion is ignored) and
    // empties the value. Returns whether the clean-up ran.
    bool cleanUpUpdater(const SettingsStore &settings);

private:
    ServerConnection &m_server;
    QString m_programFolder;
    QString m_publicKeyBase64;
    UpdaterLauncher m_launcher;
    std::function<void(const QString &)> m_afterCheck;
    QString m_startedPath;
};
