// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class DataPaths;
class OrganizationModel;
class QAction;
class QComboBox;
class QFont;
class QMenu;

// Fills "List Countries": one item per country row, named "lclist_<row>" and
// carrying the zero-based row in data(). A country in the first row takes
// the design-time item lclist0; otherwise that item keeps its caption.
void BuildCountryMenu(QMenu *mnuLocate, QAction *lclist0, const OrganizationModel &model);

// The box's text for a missing or damaged "wlist.res": the program ends.
inline constexpr auto CountryNamesDamagedText = QT_TRANSLATE_NOOP("CountryMenu", "Unrecoverable Error. You must reinstall the program. Quiting");

// Fills the contact dialog's country box from "wlist.res". False when the
// file is missing or damaged; the one who made the dialog ends the program.
bool LoadCountryNames(const DataPaths &paths, QComboBox *combo);

// Shows country rows in a bold variant of base.
void ApplyCountryRowFont(OrganizationModel &model, const QFont &base);
