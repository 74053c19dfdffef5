#include "core/datapaths.h"

#include "core/config.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtDebug>

#ifndef ALVORA_SHARED_DATA_RELATIVE
#define ALVORA_SHARED_DATA_RELATIVE "../share/alvora"
#endif

namespace {

QString &chosen()
{
    static QString folder;
    return folder;
}

bool isWritableFolder(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

// Copies the shipped files that the per-user folder does not have yet; files
// the donor already has (history, names, a downloaded catalogue) are never
// overwritten. A file that cannot be copied is left missing, so that its
// loader reports it, and the rest are still copied.
void seedFrom(const QString &shipped, const QString &target)
{
    if (!QDir().mkpath(target)) {
        qWarning("alvora: cannot create the data folder %s", qPrintable(QDir::toNativeSeparators(target)));
        return;
    }
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(shipped).relativeFilePath(source);
        const QString destination = QDir(target).filePath(relative);
        if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
            continue;
        // A copy cut short would pass for the donor's own file from then on
        // and never be seeded again: it lands whole or not at all.
        const std::optional<QByteArray> bytes = TextFile::readBytes(source);
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()) || !bytes
            || !TextFile::writeAtomically(destination, *bytes)) {
            qWarning("alvora: cannot copy %s into the data folder", qPrintable(QDir::toNativeSeparators(source)));
            continue;
        }
        // The installed copy is read-only; the donor's copy must be writable
        // (a catalogue update replaces it).
        QFile(destination).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace

DataFolderPlaces CurrentDataFolderPlaces()
{
    DataFolderPlaces places;
    places.given = Config().dataDir;
    places.executableFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    places.sharedFolder =
        QDir::cleanPath(QDir(places.executableFolder).filePath(QStringLiteral(ALVORA_SHARED_DATA_RELATIVE)));
    places.perUserFolder = PerUserDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return places;
}

QString PerUserDataFolder(const QString &appData, const QString &appLocalData)
{
    const QString base = appData.isEmpty() ? QDir::home().filePath(QStringLiteral(".alvora")) : appData;
    const QString folder = QDir(base).filePath(QStringLiteral("Resources"));
    // Earlier versions kept the donor's files in the local (not roaming)
    // folder; where the two differ (Windows) a donor who has only that one
    // keeps it, history and all.
    if (!appLocalData.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString earlier = QDir(appLocalData).filePath(QStringLiteral("Resources"));
        if (QFileInfo(earlier).isDir())
            return earlier;
    }
    return folder;
}

namespace {

// beside: a shipped copy used in place when writable; shared: an installed
// copy that is only ever read.
QString chooseFolder(const QString &given, const QString &beside, const QString &shared, const QString &perUser)
{
    if (!given.isEmpty()) {
        QDir().mkpath(given);
        return QDir(given).absolutePath();
    }
    if (!beside.isEmpty() && QFileInfo(beside).isDir()) {
        if (isWritableFolder(beside))
            return beside;
        seedFrom(beside, perUser);
        return perUser;
    }
    if (!shared.isEmpty() && QFileInfo(shared).isDir()) {
        seedFrom(shared, perUser);
        return perUser;
    }
    QDir().mkpath(perUser);
    return perUser;
}

} // namespace

QString ChooseDataFolder(const DataFolderPlaces &places)
{
    const QString beside = places.executableFolder.isEmpty()
        ? QString()
        : QDir(places.executableFolder).filePath(QStringLiteral("Resources"));
    return chooseFolder(places.given, beside, places.sharedFolder, places.perUserFolder);
}

QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser)
{
    return chooseFolder(given, shipped, QString(), perUser);
}

QString DataFolder()
{
    if (chosen().isEmpty())
        chosen() = ChooseDataFolder(CurrentDataFolderPlaces());
    return chosen();
}

QString DataFilePath(const QString &fileName)
{
    return QDir(DataFolder()).filePath(fileName);
}

void ResetDataFolder()
{
    chosen().clear();
}

QString SaveStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
