// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/programupdate.h"

#include "core/settingstable.h"
#include "core/textfile.h"
#include "server/serverconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace {

// Downloads the updater and a detached signature over it, checks the one against the other with a
// configured public key, and launches the file that passed. downloadAndRunUpdater drives the
// sequence: key, two downloads, a check in memory, the write, a second check on the open file,
// then the launch. The first step that fails decides the returned outcome, which
// UpdaterFailureText turns into a message. cleanUpUpdater is a separate entry point that works on
// the same program folder once the settings say the updater ran.
bool sodiumReady()
{
    // sodium_init returns 0 on first success, 1 when already initialised and -1 on failure, so
    // both non-negative results count as ready. The static runs it once and keeps a failure for
    // the rest of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString UpdaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("updater.exe");
#else
    return QStringLiteral("updater");
#endif
}

bool StartUpdaterDetached(const Platform::PinnedFile &updater, const QString &workingFolder)
{
    return Platform::StartPinnedFile(updater, workingFolder);
}

QString UpdaterFailureText(UpdaterOutcome outcome)
{
    switch (outcome) {
    case UpdaterOutcome::Started:
        return {};
    case UpdaterOutcome::DownloadFailed:
    case UpdaterOutcome::SignatureMissing:
    case UpdaterOutcome::SignatureInvalid:
    case UpdaterOutcome::KeyInvalid:
        return QCoreApplication::translate("ProgramUpdate", "The update could not be verified and was not installed. Please try again later");
    case UpdaterOutcome::WriteFailed:
    case UpdaterOutcome::StartFailed:
        break;
    }
    return QCoreApplication::translate("ProgramUpdate", "The update could not be checked or started, so it was not installed. Please try again later");
}

bool VerifyUpdaterSignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // libsodium reads a fixed number of signature and key bytes from bare pointers, so the sizes
    // must be right before the call.
    if (!sodiumReady() || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

QByteArray DecodeUpdaterPublicKey(const QString &base64)
{
    // The strict option rejects characters outside the base64 alphabet, so surrounding blanks are
    // trimmed first. A 32-byte key is 44 characters long with its padding.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return decoded.decoded;
}

ProgramUpdate::ProgramUpdate(ServerConnection &server, QString programFolder, QString publicKeyBase64,
                             UpdaterLauncher launcher)
    : m_server(server)
    , m_programFolder(std::move(programFolder))
    , m_publicKeyBase64(std::move(publicKeyBase64))
    , m_launcher(std::move(launcher))
{
}

QString ProgramUpdate::updaterPath() const
{
    return QDir(QDir::fromNativeSeparators(m_programFolder)).filePath(UpdaterFileName());
}

UpdaterOutcome ProgramUpdate::downloadAndRunUpdater()
{
    // Cleared first so that each failing return below leaves startedPath() empty, even after an
    // earlier successful start.
    m_startedPath.clear();
    // Whatever happens below, no earlier updater file is left to be started.
    QFile::remove(updaterPath());

    const QByteArray publicKey = DecodeUpdaterPublicKey(m_publicKeyBase64);
    if (publicKey.isEmpty())
        return UpdaterOutcome::KeyInvalid;

    // The path has no leading slash and is joined as plain text, so the service URL has to bring
    // the trailing one.
    const QString url = m_server.serviceUrl() + QLatin1String(UpdaterDownloadPath);
    const ServerDownload download = m_server.fetchUrlBytes(url);
    if (!download.ok())
        return UpdaterOutcome::DownloadFailed;
    const QByteArray &bytes = download.bytes;
    const ServerDownload signature = m_server.fetchUrlBytes(url + QLatin1String(UpdaterSignatureSuffix));
    if (!signature.ok() || signature.bytes.size() != crypto_sign_BYTES)
        return UpdaterOutcome::SignatureMissing;

    // Nothing unchecked is written at all.
    if (!VerifyUpdaterSignature(bytes, signature.bytes, publicKey))
        return UpdaterOutcome::SignatureInvalid;

    Platform::PinnedFile updater = Platform::WritePinnedFile(m_programFolder, UpdaterFileName(), bytes);
    if (!updater.isOpen())
        return UpdaterOutcome::WriteFailed;
    // What is started is the open file, so that is what is checked: by its
    // descriptor, never by its name again.
    const std::optional<QByteArray> held = updater.readAll();
    // A failed read, a difference from the download and a failed second verification share one
    // outcome; the file is removed in each case.
    if (!held || *held != bytes || !VerifyUpdaterSignature(*held, signature.bytes, publicKey)) {
        updater.remove();
        return UpdaterOutcome::SignatureInvalid;
    }
    if (m_afterCheck)
        m_afterCheck(updater.path());
    const bool started = m_launcher ? m_launcher(updater) : StartUpdaterDetached(updater, m_programFolder);
    if (!started) {
        updater.remove();
        return UpdaterOutcome::StartFailed;
    }
    m_startedPath = updater.path();
    return UpdaterOutcome::Started;
}

bool ProgramUpdate::cleanUpUpdater(const SettingsStore &settings)
{
    if (!Settings::updaterRan(settings))
        return false;
    QFile::remove(updaterPath());
    Platform::RemovePrivateFolders(m_programFolder);
    // Cleared last, so a clean-up interrupted before this point runs again on the next call.
    Settings::clearUpdaterRan(settings);
    return true;
}
