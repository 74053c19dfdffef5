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

// Maps the first `size` bytes of an open file read-only, for as long as the
// returned pointer lives (the file may be closed meanwhile). Should the file
// be cut short in place while it is mapped, its lost pages read as zero
// bytes instead of ending the program. nullptr where files are not mapped.
std::shared_ptr<const char> MapFile(int fd, qsizetype size);

} // namespace Platform
