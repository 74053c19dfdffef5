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

// The mapped files, for the handler of the signal that a read of a page
// past a file's end raises. Filled and emptied on the user-interface
// thread; read by the handler, which may run at any moment.
struct MappedRange
{
    std::atomic<const char *> start{nullptr};
    std::atomic<size_t> length{0};
};
constexpr int MaxMappedRanges = 8;
MappedRange g_mapped[MaxMappedRanges];
struct sigaction g_previousBusHandler;
uintptr_t g_pageSize = 4096;

void onBusError(int signal, siginfo_t *info, void *context)
{
    const char *at = static_cast<const char *>(info->si_addr);
    for (MappedRange &range : g_mapped) {
        const char *start = range.start.load();
        const size_t length = range.length.load();
        if (!start || at < start || at >= start + length)
            continue;
        // The file lost this page: zero pages take the place of it and of
        // everything after it, and the read is made again.
        char *page = reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(at) & ~(g_pageSize - 1));
        if (::mmap(page, size_t(start + length - page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            != MAP_FAILED)
            return;
    }
    if ((g_previousBusHandler.sa_flags & SA_SIGINFO) && g_previousBusHandler.sa_sigaction) {
        g_previousBusHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previousBusHandler.sa_handler != SIG_DFL && g_previousBusHandler.sa_handler != SIG_IGN) {
        g_previousBusHandler.sa_handler(signal);
        return;
    }
    // Not a mapped file of ours: the fault ends the program as it would have.
    ::signal(SIGBUS, SIG_DFL);
}

bool installBusHandler()
{
    g_pageSize = uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &g_previousBusHandler) == 0;
}

} // namespace

std::shared_ptr<const char> MapFile(int fd, qsizetype size)
{
    static const bool guarded = installBusHandler();
    if (!guarded || fd < 0 || size <= 0)
        return {};
    MappedRange *slot = nullptr;
    for (MappedRange &range : g_mapped) {
        if (!range.start.load()) {
            slot = &range;
            break;
        }
    }
    if (!slot)
        return {};
    const auto length = size_t(size);
    // Populated at once: one call instead of a fault every few pages.
    void *at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED)
        return {};
    slot->length.store(length);
    slot->start.store(static_cast<const char *>(at));
    return std::shared_ptr<const char>(static_cast<const char *>(at), [slot, length](const char *p) {
        slot->start.store(nullptr);
        ::munmap(const_cast<char *>(p), length);
    });
}

} // namespace Platform

#endif
