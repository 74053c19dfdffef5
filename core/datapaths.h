// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The places the data folders are chosen from, spelt out so that tests can
// point them at temporary folders.
struct DataFolderPlaces
{
    QString given;              // --data-dir; wins when not empty
    QString executableFolder;   // its "Resources" subfolder is the shipped copy beside the program
    QString sharedFolder;       // the installed read-only copy, <prefix>/share/alvora
    QString perUserFolder;      // the donor's own data folder
};

// The two folders data files come from. The shipped folder holds what the
// package brings and never changes: help pages, country names, the shipped
// catalogue. The donor's folder holds only what the donor makes or the
// service sends: history, names, favourites, year-to-date figures, the
// downloaded catalogue, translated pages. Beside a writable executable (the
// source tree, a Windows folder the donor owns) both are the same folder.
class DataPaths
{
public:
    DataPaths() = default;
    DataPaths(QString shippedFolder, QString donorFolder, bool donorFolderGiven);

    // The folders of places: --data-dir, else a writable "Resources" beside
    // the executable, else the per-user folder; the shipped folder is the
    // "Resources" beside the executable, else the installed copy. The
    // donor's folder is created when missing; nothing is copied into it.
    static DataPaths choose(const DataFolderPlaces &places);

    bool isEmpty() const { return m_donorFolder.isEmpty(); }
    // Empty when no shipped copy was found.
    const QString &shippedFolder() const { return m_shippedFolder; }
    const QString &donorFolder() const { return m_donorFolder; }

    // A file of the donor's (written as well as read).
    QString donorFile(const QString &fileName) const;
    // A shipped, read-only file. A folder named by --data-dir may hold its own
    // copy, which is then used; a copy that an earlier version left in the
    // per-user folder is not. Missing from the shipped folder: the donor's
    // folder's path, where its loader reports it missing.
    QString shippedFile(const QString &fileName) const;
    // The shipped copy of a file that the service may replace by a copy in the
    // donor's folder (the catalogue); empty when there is no separate
    // shipped copy.
    QString separateShippedFile(const QString &fileName) const;

private:
    QString m_shippedFolder;
    QString m_donorFolder;
    bool m_donorFolderGiven = false;
};

// The places of this run: given (--data-dir), the running executable's
// folder, the shared data folder relative to it and the per-user data folder
// (QStandardPaths::AppDataLocation, "Resources" below it).
DataFolderPlaces CurrentDataFolderPlaces(const QString &given);

// "Resources" in the per-user data folder appData (home/.alvora when empty);
// an existing "Resources" in appLocalData when only that one exists.
QString PerUserDataFolder(const QString &appData, const QString &appLocalData);

// The donor's folder chosen from places (see DataPaths::choose).
QString ChooseDataFolder(const DataFolderPlaces &places);
// The same rule for a shipped copy at a given path and no installed copy.
QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser);

// Where a save dialog starts: the donor's documents folder, or the home
// folder when there is none (a desktop without one names it all the same).
QString SaveStartFolder();
