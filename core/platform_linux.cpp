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

#include <atomic>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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

namespace {

// A mapped file under a read lease: the system tells the program (SIGIO)
// before anyone may write to it or cut it short, and waits until the lease
// is given back. Slots are filled and emptied on the user-interface thread
// and read by the signal handler, which may run at any moment.
struct LeasedMapping
{
    std::atomic<int> fd{-1};
    std::atomic<const char *> start{nullptr};
    std::atomic<size_t> length{0};
    std::atomic<bool> broken{false};
};
constexpr int MaxLeasedMappings = 8;
LeasedMapping g_leased[MaxLeasedMappings];
struct sigaction g_previousIoHandler;

// Puts a copy of the mapped bytes in place of the mapping, at the same
// address, so that the rows pointing there keep their text.
void copyInPlace(const char *start, size_t length)
{
    void *copy = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED)
        return;
    std::memcpy(copy, start, length);
    ::mprotect(copy, length, PROT_READ);
    if (::mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, const_cast<char *>(start)) == MAP_FAILED)
        ::munmap(copy, length);
}

void onLeaseBreak(int signal, siginfo_t *info, void *context)
{
    const int fd = info->si_fd;
    for (LeasedMapping &slot : g_leased) {
        if (fd < 0 || slot.fd.load() != fd)
            continue;
        slot.broken.store(true);
        if (const char *start = slot.start.load())
            copyInPlace(start, slot.length.load());
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return;
    }
    if ((g_previousIoHandler.sa_flags & SA_SIGINFO) && g_previousIoHandler.sa_sigaction)
        g_previousIoHandler.sa_sigaction(signal, info, context);
    else if (g_previousIoHandler.sa_handler != SIG_DFL && g_previousIoHandler.sa_handler != SIG_IGN)
        g_previousIoHandler.sa_handler(signal);
}

bool installLeaseHandler()
{
    struct sigaction action = {};
    action.sa_sigaction = onLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGIO, &action, &g_previousIoHandler) == 0;
}

void releaseSlot(LeasedMapping &slot)
{
    const int fd = slot.fd.load();
    slot.start.store(nullptr);
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    slot.fd.store(-1);
    ::close(fd);
}

} // namespace

std::shared_ptr<const char> MapUnchangingFile(int fd, qsizetype size)
{
    static const bool handled = installLeaseHandler();
    if (!handled || fd < 0 || size <= 0)
        return {};
    LeasedMapping *slot = nullptr;
    for (LeasedMapping &candidate : g_leased) {
        if (candidate.fd.load() < 0) {
            slot = &candidate;
            break;
        }
    }
    if (!slot)
        return {};
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return {};
    slot->broken.store(false);
    slot->start.store(nullptr);
    slot->fd.store(own);
    // The lease is refused while anyone has the file open for writing.
    if (::fcntl(own, F_SETSIG, SIGIO) != 0 || ::fcntl(own, F_SETLEASE, F_RDLCK) != 0) {
        releaseSlot(*slot);
        return {};
    }
    const auto length = size_t(size);
    void *at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, own, 0);
    if (at == MAP_FAILED) {
        releaseSlot(*slot);
        return {};
    }
    slot->length.store(length);
    slot->start.store(static_cast<const char *>(at));
    if (slot->broken.load()) {
        // Someone began writing before the bytes were in place to be kept.
        releaseSlot(*slot);
        ::munmap(at, length);
        return {};
    }
    return std::shared_ptr<const char>(static_cast<const char *>(at), [slot, length](const char *p) {
        releaseSlot(*slot);
        ::munmap(const_cast<char *>(p), length);
    });
}

} // namespace Platform

#endif
