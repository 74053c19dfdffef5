// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class DataPaths;
class QComboBox;

#include <QString>

// Item 0 of the donor-name box: the full name of the contact details, or "--"
// while that name is empty. The box's text is left as it was.
void LoadOwnName(QComboBox *combo, const QString &fullName);

// Appends the remembered donor names after the items already in the box;
// returns how many lines of the file could not be names and were left out.
int LoadOtherNames(const DataPaths &paths, QComboBox *combo);
