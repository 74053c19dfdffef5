#include <QtGlobal>

#ifdef Q_OS_WIN

#include "core/platform.h"

#include "core/config.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

#include <windows.h>
#include <shlobj.h>

namespace Platform {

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
    CoTaskMemFree(list);
    return path;
}

QString InstalledLauncherPath()
{
    // The installation's shortcut in the start-menu group named after the
    // executable: <programs>\alvora\alvora.lnk.
    const QString programs = SpecialFolderPath(ProgramsFolder);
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
    from.append('\0');
    QByteArray to = QDir::toNativeSeparators(destinationFolder).toLocal8Bit();
    to.append('\0');
    SHFILEOPSTRUCTA op {};
    op.wFunc = FO_COPY;
    op.pFrom = from.constData();
    op.pTo = to.constData();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    return SHFileOperationA(&op) == 0;
}

std::shared_ptr<char> LargeBuffer(qsizetype size)
{
    if (size <= 0)
        return {};
    char *at = static_cast<char *>(std::malloc(size_t(size)));
    if (!at)
        return {};
    return std::shared_ptr<char>(at, [](char *p) { std::free(p); });
}

std::shared_ptr<const char> MapUnchangingFile(int, qsizetype)
{
    return {};
}

} // namespace Platform

#endif
