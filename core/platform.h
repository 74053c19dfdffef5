// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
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

// A file written into a folder of its own that only this user can enter,
// held open read-only: what is read through it and what is started from it
// are the same bytes, whatever happens to its name meanwhile (a file put in
// its place, the folder renamed). Closing it leaves the file on disk.
class PinnedFile final
{
public:
    PinnedFile() = default;
    ~PinnedFile();
    PinnedFile(PinnedFile &&other) noexcept;
    PinnedFile &operator=(PinnedFile &&other) noexcept;
    Q_DISABLE_COPY(PinnedFile)

    bool isOpen() const { return m_handle != InvalidHandle; }
    // The file's path and its private folder's, for the clean-up and for
    // messages; never opened again by this program to start the file.
    const QString &path() const { return m_path; }
    const QString &folder() const { return m_folder; }
    // Everything the open file holds, read through the handle; nullopt when
    // it cannot be read whole.
    std::optional<QByteArray> readAll() const;
    // Closes the handle and deletes the file and its folder.
    void remove();

    // A descriptor on POSIX, a HANDLE on Windows.
    using Handle = qintptr;
    static constexpr Handle InvalidHandle = -1;
    Handle handle() const { return m_handle; }

private:
    friend PinnedFile WritePinnedFile(const QString &, const QString &, const QByteArray &);
    void close();

    Handle m_handle = InvalidHandle;
    QString m_path;
    QString m_folder;
};

// Makes a new folder with a unique name beginning with PrivateFolderPrefix
// inside parentFolder that only the current user can enter, writes bytes
// into it as fileName (runnable by its owner only, nobody may write it) and
// opens that file read-only. A file that is not open means nothing was left
// behind.
inline constexpr auto PrivateFolderPrefix = "updater-";
PinnedFile WritePinnedFile(const QString &parentFolder, const QString &fileName, const QByteArray &bytes);

// Starts exactly the open file, detached, with no arguments, in
// workingFolder, minimized with the focus where the desktop knows that.
// False when it could not be started. On Linux the open descriptor itself is
// executed; a script's interpreter is handed the descriptor, never the path.
bool StartPinnedFile(const PinnedFile &file, const QString &workingFolder);

// Deletes the private folders WritePinnedFile made inside parentFolder,
// with what they hold; the names of other folders are left alone.
void RemovePrivateFolders(const QString &parentFolder);

// Where a local socket named name is made: a file in the per-user runtime
// folder on Unix (the temporary folder when there is none), a named pipe on
// Windows, whose names are shared by every user of the machine.
QString LocalSocketAddress(const QString &name);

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
