#include "server/programupdate.h"

#include "core/settings.h"
#include "core/textfile.h"
#include "server/serverconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sodium.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Written whole or not at all, and runnable by its owner.
bool writeUpdaterFile(const QString &path, const QByteArray &bytes)
{
    if (!TextFile::writeAtomically(path, bytes, TextFile::NewFileAccess::OwnerOnly))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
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

bool StartUpdaterDetached(const QString &program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    return process.startDetached();
}

bool VerifyUpdaterSignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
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
    const QString path = updaterPath();
    // Whatever happens below, no earlier updater file is left to be started.
    QFile::remove(path);

    const QByteArray publicKey = DecodeUpdaterPublicKey(m_publicKeyBase64);
    if (publicKey.isEmpty())
        return UpdaterOutcome::KeyInvalid;

    const QString url = m_server.serviceUrl() + QLatin1String(UpdaterDownloadPath);
    const QByteArray bytes = m_server.fetchUrlBytes(url);
    if (bytes.isEmpty())
        return UpdaterOutcome::DownloadFailed;
    const QByteArray signature = m_server.fetchUrlBytes(url + QLatin1String(UpdaterSignatureSuffix));
    if (signature.size() != crypto_sign_BYTES)
        return UpdaterOutcome::SignatureMissing;

    if (!writeUpdaterFile(path, bytes)) {
        QFile::remove(path);
        return UpdaterOutcome::WriteFailed;
    }
    // The file on disk is what gets started, so that is what is checked.
    const std::optional<QByteArray> written = TextFile::readBytes(path);
    if (!written || !VerifyUpdaterSignature(*written, signature, publicKey)) {
        QFile::remove(path);
        return UpdaterOutcome::SignatureInvalid;
    }
    if (!m_launcher || !m_launcher(path))
        return UpdaterOutcome::StartFailed;
    return UpdaterOutcome::Started;
}

bool ProgramUpdate::cleanUpUpdater()
{
    if (Setting::read("updater") != QLatin1String("1"))
        return false;
    QFile::remove(updaterPath());
    Setting::write("updater", QString());
    return true;
}
