#pragma once

#include <QString>

// Where every data file lives: --data-dir when given; otherwise Resources/
// beside the executable when it is writable (the source tree, a Windows
// folder the donor owns); otherwise a per-user data folder, seeded on each
// start with the shipped files it lacks from the read-only copy beside the
// executable or, for an installed program, from <prefix>/share/alvora.
QString DataFolder();
// DataFolder() + "/" + fileName.
QString DataFilePath(const QString &fileName);
// Forgets the chosen folder (tests that switch folders).
void ResetDataFolder();

// The places the rule chooses from, spelt out so that tests can point them
// at temporary folders.
struct DataFolderPlaces
{
    QString given;              // --data-dir; wins when not empty
    QString executableFolder;   // its "Resources" subfolder is the shipped copy beside the program
    QString sharedFolder;       // the installed read-only copy, <prefix>/share/alvora
    QString perUserFolder;      // the donor's own data folder
};

// The places of this run: the options, the running executable's folder, the
// shared data folder relative to it and the per-user data folder
// (QStandardPaths::AppDataLocation, "Resources" below it).
DataFolderPlaces CurrentDataFolderPlaces();

// "Resources" in the per-user data folder appData (home/.alvora when empty);
// an existing "Resources" in appLocalData when only that one exists.
QString PerUserDataFolder(const QString &appData, const QString &appLocalData);

// The rule behind DataFolder(). Seeding copies only the files the per-user
// folder does not have; the donor's files are never overwritten.
QString ChooseDataFolder(const DataFolderPlaces &places);
// The same rule for a shipped copy at a given path and no installed copy.
QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser);

// Where a save dialog starts: the donor's documents folder, or the home
// folder when there is none (a desktop without one names it all the same).
QString SaveStartFolder();
