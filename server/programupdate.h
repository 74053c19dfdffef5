#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class ServerConnection;

inline constexpr auto UpdaterDownloadPath = "downloads/updater.exe";
// The detached signature is published beside the updater.
inline constexpr auto UpdaterSignatureSuffix = ".sig";

// "updater" with the platform's executable suffix: "updater.exe" on Windows,
// "updater" elsewhere.
QString UpdaterFileName();

// Starts a program with no arguments, detached, without a shell; false when
// it could not be started.
using UpdaterLauncher = std::function<bool(const QString &program)>;
// The real launcher: QProcess::startDetached, minimized with the focus on
// Windows.
bool StartUpdaterDetached(const QString &program);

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

// The program update: fetching, checking and starting the updater, and
// removing it once the updater has reported through `updater` that it is
// done. The updater lives in programFolder.
class ProgramUpdate final
{
public:
    // publicKeyBase64: the program's UpdaterPublicKey.
    ProgramUpdate(ServerConnection &server, QString programFolder, QString publicKeyBase64,
                  UpdaterLauncher launcher = StartUpdaterDetached);

    QString updaterPath() const;

    // Downloads the updater and its signature, writes the updater beside the
    // program, checks the file written against the signature and starts it.
    // A file that fails is deleted and never started. On Started the caller
    // ends the program at once, without the main window's closing steps.
    UpdaterOutcome downloadAndRunUpdater();

    // When `updater` holds exactly "1": deletes the updater file (a missing
    // file or a failed deletion is ignored) and empties the value. Returns
    // whether the clean-up ran.
    bool cleanUpUpdater();

private:
    ServerConnection &m_server;
    QString m_programFolder;
    QString m_publicKeyBase64;
    UpdaterLauncher m_launcher;
};
