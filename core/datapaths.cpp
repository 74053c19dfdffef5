// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtDebug>

#ifndef ALVORA_SHARED_DATA_RELATIVE
// Relative to the executable's folder, so a program in /usr/bin looks in /usr/share/alvora. A
// build may define its own path.
#define ALVORA_SHARED_DATA_RELATIVE "../share/alvora"
#endif

namespace {

bool isWritableFolder(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    // Creating a real file tests what permission flags may not tell, such as access lists or a
    // read-only mount. The probe removes its file when it goes out of scope.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

void makeFolder(const QString &folder)
{
    // An existing folder counts as success. A failure is only logged, and the caller goes on with
    // the path, so later writes there can still fail.
    if (!QDir().mkpath(folder))
        qWarning("alvora: cannot create the data folder %s", qPrintable(QDir::toNativeSeparators(folder)));
}

} // namespace

DataPaths::DataPaths(QString shippedFolder, QString donorFolder, bool donorFolderGiven)
    : m_shippedFolder(std::move(shippedFolder))
    , m_donorFolder(std::move(donorFolder))
    , m_donorFolderGiven(donorFolderGiven)
{
}

QString DataPaths::donorFile(const QString &fileName) const
{
    return QDir(m_donorFolder).filePath(fileName);
}

QString DataPaths::shippedFile(const QString &fileName) const
{
    const QString donors = donorFile(fileName);
    // The donor's copy wins only in a folder given by --data-dir. In the per-user folder it is
    // passed over as long as the shipped file exists.
    if (m_shippedFolder.isEmpty() || (m_donorFolderGiven && QFileInfo::exists(donors)))
        return donors;
    const QString shipped = QDir(m_shippedFolder).filePath(fileName);
    return QFileInfo::exists(shipped) ? shipped : donors;
}

QString DataPaths::separateShippedFile(const QString &fileName) const
{
    // With one folder in both roles the shipped path would name the very file the service
    // replaces, so there is no separate copy to report.
    if (m_shippedFolder.isEmpty() || QDir(m_shippedFolder) == QDir(m_donorFolder))
        return QString();
    return QDir(m_shippedFolder).filePath(fileName);
}

DataFolderPlaces CurrentDataFolderPlaces(const QString &given)
{
    DataFolderPlaces places;
    places.given = given;
    // Qt knows the executable's folder only once an application object exists; before that the
    // current folder stands in.
    places.executableFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // cleanPath resolves the ".." in the text alone, so the folder need not exist yet.
    places.sharedFolder =
        QDir::cleanPath(QDir(places.executableFolder).filePath(QStringLiteral(ALVORA_SHARED_DATA_RELATIVE)));
    places.perUserFolder = PerUserDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return places;
}

QString PerUserDataFolder(const QString &appData, const QString &appLocalData)
{
    // The home folder is the fallback because an empty base would make the path relative to the
    // current folder.
    const QString base = appData.isEmpty() ? QDir::home().filePath(QStringLiteral(".alvora")) : appData;
    const QString folder = QDir(base).filePath(QStringLiteral("Resources"));
    // Earlier versions kept the donor's files in the local (not roaming)
    // folder; where the two differ (Windows) a donor who has only that one
    // keeps it, history and all.
    if (!appLocalData.isEmpty() && !QFileInfo(folder).isDir()) {
        // Looked at only while the new folder is missing: once that exists it wins, even if the
        // earlier one is still there.
        const QString earlier = QDir(appLocalData).filePath(QStringLiteral("Resources"));
        if (QFileInfo(earlier).isDir())
            return earlier;
    }
    return folder;
}

namespace {

// beside: a shipped copy, used in place when writable; shared: an installed
// copy. Both are only ever read otherwise.
DataPaths choosePaths(const QString &given, const QString &beside, const QString &shared, const QString &perUser)
{
    // An empty path is ruled out first, because Qt takes an empty folder name for the current
    // folder. Shared data is considered only when nothing lies beside the executable.
    const bool besideFound = !beside.isEmpty() && QFileInfo(beside).isDir();
    QString shipped;
    if (besideFound)
        shipped = QDir(beside).absolutePath();
    else if (!shared.isEmpty() && QFileInfo(shared).isDir())
        shipped = QDir(shared).absolutePath();
    if (!given.isEmpty()) {
        // A new or empty folder is fine: it starts like a first run.
        makeFolder(given);
        // The shipped folder is passed along even with a given folder, so files missing from the
        // given one are still found. The true flag lets shippedFile() prefer copies in the given
        // folder.
        return DataPaths(shipped, QDir(given).absolutePath(), true);
    }
    // Both roles get the same folder here, which is why separateShippedFile() then returns an
    // empty path.
    if (besideFound && isWritableFolder(beside))
        return DataPaths(shipped, shipped, false);
    makeFolder(perUser);
    return DataPaths(shipped, perUser, false);
}

} // namespace

DataPaths DataPaths::choose(const DataFolderPlaces &places)
{
    // An empty executable folder stays empty, or "Resources" would be looked for in the current
    // folder.
    const QString beside = places.executableFolder.isEmpty()
        ? QString()
        : QDir(places.executableFolder).filePath(QStringLiteral("Resources"));
    return choosePaths(places.given, beside, places.sharedFolder, places.perUserFolder);
}

QString ChooseDataFolder(const DataFolderPlaces &places)
{
    // Not a mere query: choosing may create the donor's folder and briefly writes a probe file
    // beside the executable.
    return DataPaths::choose(places).donorFolder();
}

QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser)
{
    return choosePaths(given, shipped, QString(), perUser).donorFolder();
}

QString SaveStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
