#pragma once

#include <QString>

// Where every data file lives: --data-dir when given; otherwise Resources/
// beside the executable when it is writable; otherwise a per-user data folder
// seeded on first use from the shipped Resources/.
QString DataFolder();
// DataFolder() + "/" + fileName.
QString DataFilePath(const QString &fileName);
// Forgets the chosen folder (tests that switch folders).
void ResetDataFolder();

// The rule behind DataFolder(), with its three candidates spelt out.
QString ChooseDataFolder(const QString &given, const QString &shipped, const QString &perUser);
