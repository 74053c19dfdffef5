#pragma once

#include <QString>

#include <memory>

// The few operating-system services the start-up needs, behind one small
// interface so that each platform supplies its own (platform_<os>.cpp).
namespace Platform {

// Platform identifier as the OS version query reports it: 0 Win32s,
// 1 Windows 95/98/Me, 2 Windows NT; -1 where there is no such query.
int VersionPlatformId();

// Shell folder identifiers the program asks for.
enum SpecialFolder : int {
    ProgramsFolder = 2,   // the user's start-menu programs
    DesktopFolder = 16
};

// Path of a shell folder, "" on failure or when the folder does not exist.
QString SpecialFolderPath(int folderId);

// Where the installation put the program's launcher (a start-menu shortcut on
// Windows, the .desktop entry elsewhere); "" when it cannot be found.
QString InstalledLauncherPath();

// Copies the file into the folder, replacing a file of the same name. On
// desktops that want it, the copy is marked as a trusted launcher. Nothing
// is reported: the result only serves the tests.
bool CopyFileToFolder(const QString &sourcePath, const QString &destinationFolder);

// A buffer for the whole text of a large file, backed by large memory pages
// where the system offers them, so that filling it costs a few page faults
// instead of one per 4 KiB. Freed by its deleter; nullptr when no memory.
std::shared_ptr<char> LargeBuffer(qsizetype size);

// Maps the first `size` bytes of an open file read-only for as long as the
// returned pointer lives, and keeps them as they were: should anyone open
// the file for writing or cut it short meanwhile, the system holds that
// back until the mapped bytes have been copied into memory of the
// program's own, at the same address. nullptr where that cannot be
// promised (the system offers no such notice, or the file is being
// written just now); then read the file instead.
std::shared_ptr<const char> MapUnchangingFile(int fd, qsizetype size);

} // namespace Platform
