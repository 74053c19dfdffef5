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
// the donor already has (history, names) are never overwritten.
void seedFrom(const QString &shipped, const QString &target)
{
    QDir().mkpath(target);
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(shipped).relativeFilePath(source);
        const QString destination = QDir(target).filePath(relative);
        if (QFileInfo::exists(destination))
            continue;
        QDir().mkpath(QFileInfo(destination).absolutePath());
        // A copy cut short would pass for the donor's own file from then on
        // and never be seeded again: it lands whole or not at all.
        const std::optional<QByteArray> bytes = TextFile::readBytes(source);
        if (!bytes || !TextFile::writeAtomically(destination, *bytes))
            continue;
        QFile(destination).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

QString choose()
{
    const QString beside = QDir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                             : QDir::currentPath())
                               .filePath(QStringLiteral("Resources"));
    QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (perUser.isEmpty())
        perUser = QDir::home().filePath(QStringLiteral(".alvora"));
    return ChooseDataFolder(Config().dataDir, beside, QDir(perUser).filePath(QStringLiteral("Resources")));
}

} // namespace

QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser)
{
    if (!given.isEmpty()) {
        QDir().mkpath(given);
        return QDir(given).absolutePath();
    }
    if (isWritableFolder(shipped))
        return shipped;
    if (QFileInfo(shipped).isDir())
        seedFrom(shipped, perUser);
    else
        QDir().mkpath(perUser);
    return perUser;
}

QString DataFolder()
{
    if (chosen().isEmpty())
        chosen() = choose();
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
