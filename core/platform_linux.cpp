// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Owned by this user and writable by nobody else.
bool isPrivate(const struct stat &info)
{
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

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

void PinnedFile::close()
{
    if (m_handle != InvalidHandle)
        ::close(int(m_handle));
    m_handle = InvalidHandle;
}

std::optional<QByteArray> PinnedFile::readAll() const
{
    if (!isOpen())
        return std::nullopt;
    QByteArray bytes;
    char buffer[64 * 1024];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(int(m_handle), buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
        offset += n;
        if (bytes.size() > TextFile::DefaultReadLimit)
            return std::nullopt;
    }
}

void PinnedFile::remove()
{
    close();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_path.clear();
    m_folder.clear();
}

PinnedFile WritePinnedFile(const QString &parentFolder, const QString &fileName, const QByteArray &bytes)
{
    PinnedFile file;
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('.')))
        return file;
    // mkdtemp makes the folder with a fresh name and mode 0700, or fails.
    QByteArray name = QFile::encodeName(QDir(parentFolder).filePath(QLatin1String(PrivateFolderPrefix)
                                                                     + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(name.data()))
        return file;
    const QString folder = QFile::decodeName(name);
    const QByteArray leaf = QFile::encodeName(fileName);

    // Everything below goes through the folder's descriptor: the folder's
    // name may be taken away meanwhile, what it holds cannot.
    const int dir = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    bool ok = dir >= 0 && ::fstat(dir, &info) == 0 && S_ISDIR(info.st_mode) && isPrivate(info)
        && (info.st_mode & 077) == 0;
    if (ok) {
        const int out = ::openat(dir, leaf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
        // Read and run by the owner only: not even this program writes it again.
        ok = out >= 0 && writeAll(out, bytes) && ::fsync(out) == 0 && ::fchmod(out, 0500) == 0;
        if (out >= 0 && ::close(out) != 0)
            ok = false;
    }
    int in = -1;
    if (ok) {
        in = ::openat(dir, leaf.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ok = in >= 0 && ::fstat(in, &info) == 0 && S_ISREG(info.st_mode) && isPrivate(info) && info.st_nlink == 1;
    }
    if (dir >= 0)
        ::close(dir);
    if (!ok) {
        if (in >= 0)
            ::close(in);
        QDir(folder).removeRecursively();
        return file;
    }
    file.m_handle = in;
    file.m_folder = folder;
    file.m_path = folder + QLatin1Char('/') + fileName;
    return file;
}

bool StartPinnedFile(const PinnedFile &file, const QString &workingFolder)
{
#ifdef Q_OS_LINUX
    if (!file.isOpen())
        return false;
    const int fd = int(file.handle());
    const QByteArray folder = QFile::encodeName(workingFolder);
    QByteArray name = QFile::encodeName(QFileInfo(file.path()).fileName());
    char *const arguments[] = {name.data(), nullptr};
    // The updater's exec closes the write end; an errno arrives when it failed.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on. A session of its own and
        // a second fork: the updater is nobody's child and outlives us.
        ::close(report[0]);
        int error = 0;
        ::setsid();
        const pid_t updater = ::fork();
        if (updater > 0)
            ::_exit(0);
        if (updater < 0) {
            error = errno;
        } else if (!folder.isEmpty() && ::chdir(folder.constData()) != 0) {
            error = errno;
        } else {
            // The descriptor stays open across the exec: for a script the
            // kernel hands its interpreter /dev/fd/N, the checked file itself.
            const int flags = ::fcntl(fd, F_GETFD);
            if (flags < 0 || ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC) != 0) {
                error = errno;
            } else {
                ::fexecve(fd, arguments, environ);
                error = errno;
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t n = 0;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return n == 0;
#else
    // No way here to start an open file rather than a name.
    Q_UNUSED(file)
    Q_UNUSED(workingFolder)
    return false;
#endif
}

void RemovePrivateFolders(const QString &parentFolder)
{
    const QString pattern = QLatin1String(PrivateFolderPrefix) + QStringLiteral("??????");
    QDir parent(parentFolder);
    for (const QFileInfo &entry : parent.entryInfoList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        struct stat info {};
        if (::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::geteuid())
            continue;
        // The file inside is read-only to its owner; the folder is not.
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

QString LocalSocketAddress(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}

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
