#include <QtGlobal>

#ifndef Q_OS_WIN

#include "core/platform.h"

#include "core/config.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <sys/mman.h>

namespace Platform {

int VersionPlatformId()
{
    // No Windows version query here: the program takes the modern look.
    return -1;
}

QString SpecialFolderPath(int folderId)
{
    QString path;
    switch (folderId) {
    case ProgramsFolder:
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        break;
    case DesktopFolder:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    default:
        return {};
    }
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    return QDir::cleanPath(path);
}

QString InstalledLauncherPath()
{
    // The launcher the installation put among the applications, named after
    // the executable (per-user entries first, then the system-wide ones).
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                  ExecutableBaseName() + QStringLiteral(".desktop"));
}

namespace {

// GNOME starts a launcher on the desktop only when it is executable and,
// for its file manager, marked trusted; the mark needs a session bus.
void markTrusted(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return;
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return;
    QProcess process;
    process.start(gio, {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    if (!process.waitForFinished(2000))
        process.kill();
}

} // namespace

bool CopyFileToFolder(const QString &sourcePath, const QString &destinationFolder)
{
    if (sourcePath.isEmpty() || destinationFolder.isEmpty() || !QFileInfo(destinationFolder).isDir())
        return false;
    const std::optional<QByteArray> bytes = TextFile::readBytes(sourcePath);
    if (!bytes)
        return false;
    const QString target = QDir(destinationFolder).filePath(QFileInfo(sourcePath).fileName());
    if (!TextFile::writeAtomically(target, *bytes))
        return false;
    if (target.endsWith(QLatin1String(".desktop")))
        markTrusted(target);
    return true;
}

std::shared_ptr<char> LargeBuffer(qsizetype size)
{
    if (size <= 0)
        return {};
    const auto length = size_t(size);
    void *at = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        return {};
#ifdef MADV_HUGEPAGE
    ::madvise(at, length, MADV_HUGEPAGE);   // a hint only
#endif
    return std::shared_ptr<char>(static_cast<char *>(at), [length](char *p) { ::munmap(p, length); });
}

} // namespace Platform

#endif
