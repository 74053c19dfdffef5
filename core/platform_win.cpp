// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "core/platform.h"

#include "core/config.h"

#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

#include <cstdlib>

#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

namespace Platform {

// Provides the Windows side of the platform layer: shell folder lookup and copying, a per-user
// socket name, memory buffers, and a sequence that writes a program to disk and starts it. In that
// sequence WritePinnedFile creates a private folder and file and returns a PinnedFile holding an
// open read handle. A caller can inspect the bytes through readAll, StartPinnedFile launches the
// path while the handle is still held, and remove deletes file and folder. RemovePrivateFolders
// clears folders left behind under the same name prefix. Failure is reported through empty values,
// false or -1.
int VersionPlatformId()
{
    OSVERSIONINFOA info {};
    info.dwOSVersionInfoSize = 148;   // the size the query expects for this structure
    if (!GetVersionExA(&info))
        return -1;
    return static_cast<int>(info.dwPlatformId);
}

QString SpecialFolderPath(int folderId)
{
    LPITEMIDLIST list = nullptr;
    QString path;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folderId, &list)) && list) {
        char buffer[MAX_PATH] = {};
        if (SHGetPathFromIDListA(list, buffer))
            path = QString::fromLocal8Bit(buffer);
    }
    // The shell allocates the ID list and the caller must free it; null is accepted, so the failed
    // lookup needs no branch of its own.
    CoTaskMemFree(list);
    return path;
}

QString InstalledLauncherPath()
{
    // The installation's shortcut in the start-menu group named after the
    // executable: <programs>\alvora\alvora.lnk.
    const QString programs = SpecialFolderPath(ProgramsFolder);
    // Without this check the path would begin with a backslash and point at the root of the
    // current drive.
    if (programs.isEmpty())
        return {};
    const QString name = ExecutableBaseName();
    const QString path = programs + QLatin1Char('\\') + name + QLatin1Char('\\') + name + QStringLiteral(".lnk");
    return QFileInfo::exists(path) ? path : QString();
}

bool CopyFileToFolder(const QString &sourcePath, const QString &destinationFolder)
{
    if (sourcePath.isEmpty() || destinationFolder.isEmpty())
        return false;
    // Both lists end with an extra NUL: one entry each.
    QByteArray from = QDir::toNativeSeparators(sourcePath).toLocal8Bit();
    // constData() already ends with one NUL, so appending another gives the two that close the
    // list.
    from.append('\0');
    QByteArray to = QDir::toNativeSeparators(destinationFolder).toLocal8Bit();
    to.append('\0');
    SHFILEOPSTRUCTA op {};
    op.wFunc = FO_COPY;
    op.pFrom = from.constData();
    op.pTo = to.constData();
    // No progress window is shown, and questions such as whether to overwrite are answered with
    // yes.
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    return SHFileOperationA(&op) == 0;
}

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// "D:P(A;OICI;FA;;;<the current user>)": full access for this user only,
// nothing inherited from the parent folder.
QString ownerOnlyDescriptor()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // This first call is expected to fail; it only reports how many bytes the second call needs.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(int(size), '\0');
    QString sid;
    // The SID pointer refers into buffer, so buffer has to outlive the conversion to text.
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
            sid = QString::fromWCharArray(text);
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return sid.isEmpty() ? QString() : QStringLiteral("D:P(A;OICI;FA;;;%1)").arg(sid);
}

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Writes at most 1 MiB at a time, which keeps the length within a DWORD: 2.5 MiB goes out
        // as 1, 1 and 0.5.
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        // A write that succeeds with zero bytes counts as failure, since the loop would otherwise
        // never advance.
        if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

void PinnedFile::close()
{
    // Resetting the handle afterwards makes a second close() harmless.
    if (m_handle != InvalidHandle)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = InvalidHandle;
}

std::optional<QByteArray> PinnedFile::readAll() const
{
    if (!isOpen())
        return std::nullopt;
    const HANDLE file = reinterpret_cast<HANDLE>(m_handle);
    // Rewinds first, because the handle keeps its position between calls and a second read would
    // otherwise start at the end.
    LARGE_INTEGER start {};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return std::nullopt;
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr))
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, qsizetype(n));
        // Checked after each block, so a file of exactly the limit is still returned and a larger
        // one gives nullopt.
        if (bytes.size() > TextFile::DefaultReadLimit)
            return std::nullopt;
    }
}

void PinnedFile::remove()
{
    // The handle does not share deletion, so the file cannot be deleted until it is closed.
    close();
    if (!m_path.isEmpty())
        DeleteFileW(nativePath(m_path).c_str());
    // An empty QDir path means the current directory, which would be wiped without this check.
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_path.clear();
    m_folder.clear();
}

PinnedFile WritePinnedFile(const QString &parentFolder, const QString &fileName, const QByteArray &bytes)
{
    PinnedFile file;
    // A separator would let the name lead out of the new folder or into a subfolder that does not
    // exist.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return file;
    const QString descriptor = ownerOnlyDescriptor();
    PSECURITY_DESCRIPTOR security = nullptr;
    if (descriptor.isEmpty()
        || !ConvertStringSecurityDescriptorToSecurityDescriptorW(reinterpret_cast<LPCWSTR>(descriptor.utf16()),
                                                                 SDDL_REVISION_1, &security, nullptr))
        return file;
    SECURITY_ATTRIBUTES attributes {sizeof(SECURITY_ATTRIBUTES), security, FALSE};

    // A fresh name: CreateDirectory fails on one that exists.
    QString folder;
    // Only a name collision is worth another attempt; any other error would recur, so it ends the
    // loop.
    for (int attempt = 0; attempt < 16 && folder.isEmpty(); ++attempt) {
        // The range lies between 36^5 (60466176) and 36^6 (2176782336), so the base-36 text always
        // has six characters, as the pattern in RemovePrivateFolders expects.
        const QString candidate = QDir(parentFolder).filePath(
            QLatin1String(PrivateFolderPrefix)
            + QString::number(QRandomGenerator::system()->bounded(0x10000000, 0x7fffffff), 36).right(6));
        if (CreateDirectoryW(nativePath(candidate).c_str(), &attributes))
            folder = candidate;
        else if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (folder.isEmpty()) {
        LocalFree(security);
        return file;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    const std::wstring native = nativePath(path);

    HANDLE out = CreateFileW(native.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Freed only now because both the folder and the file are created with this descriptor.
    LocalFree(security);
    bool ok = out != INVALID_HANDLE_VALUE && writeAll(out, bytes) && FlushFileBuffers(out);
    // The writing handle must be closed before the file is reopened: the second open shares
    // reading only and would fail while a writer exists.
    if (out != INVALID_HANDLE_VALUE && !CloseHandle(out))
        ok = false;
    HANDLE in = INVALID_HANDLE_VALUE;
    if (ok) {
        // Shared for reading only: while it is held nobody can write,
        // rename or delete the file, so the name started below is this file.
        in = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        BY_HANDLE_FILE_INFORMATION info {};
        // The reparse flag opens a link itself instead of its target, so the attributes reveal it.
        // A link count above 1 means the file can also be reached under another name.
        ok = in != INVALID_HANDLE_VALUE && GetFileInformationByHandle(in, &info)
            && !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
            && info.nNumberOfLinks == 1;
    }
    if (!ok) {
        if (in != INVALID_HANDLE_VALUE)
            CloseHandle(in);
        DeleteFileW(native.c_str());
        QDir(folder).removeRecursively();
        return file;
    }
    // The members are set only on full success; every earlier return hands back the object as it
    // was constructed.
    file.m_handle = reinterpret_cast<PinnedFile::Handle>(in);
    file.m_folder = folder;
    file.m_path = path;
    return file;
}

bool StartPinnedFile(const PinnedFile &file, const QString &workingFolder)
{
    // The handle held since the check denies every writer, so the path
    // names the checked bytes until the process has its image.
    if (!file.isOpen())
        return false;
    const std::wstring program = nativePath(file.path());
    // Quoted so that a path with blanks stays one argument. CreateProcessW may modify this buffer,
    // hence the non-const string.
    std::wstring commandLine = L"\"" + program + L"\"";
    const std::wstring folder = nativePath(workingFolder);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;   // minimized, with the focus
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.isEmpty() ? nullptr : folder.c_str(), &startup, &process))
        return false;
    // Closing these handles does not end the process; the function returns without waiting for it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void RemovePrivateFolders(const QString &parentFolder)
{
    const QString pattern = QLatin1String(PrivateFolderPrefix) + QStringLiteral("??????");
    QDir parent(parentFolder);
    for (const QFileInfo &entry : parent.entryInfoList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Links are skipped so that the deletion cannot run on into a folder elsewhere.
        if (entry.isSymLink() || entry.isJunction())
            continue;
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

QString LocalSocketAddress(const QString &name)
{
    // The user name keeps the addresses of different users apart: "app" becomes "app-guest" for
    // the user guest.
    return name + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
}

std::shared_ptr<char> LargeBuffer(qsizetype size)
{
    if (size <= 0)
        return {};
    // malloc reports exhaustion as null, which becomes an empty pointer here. The contents are
    // uninitialised, and the deleter must stay free() to match.
    char *at = static_cast<char *>(std::malloc(size_t(size)));
    if (!at)
        return {};
    return std::shared_ptr<char>(at, [](char *p) { std::free(p); });
}

std::shared_ptr<const char> MapUnchangingFile(int, qsizetype)
{
    // Always empty on this platform, whatever the arguments, so callers must cope with getting no
    // mapping.
    return {};
}

} // namespace Platform

#endif
