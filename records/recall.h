// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/history.h"

#include <QString>

#include <optional>

class RowStore;

// The recall of the last session over the list already loaded, so that no
// gift reads the catalogue file again.
//
// Names come from the catalogue lines the list was loaded from, matched as
// the file would be (the text before a line's first "," equal to the id);
// rows from the list's Organization cells. Only ids that no loaded row holds
// send the lookup to the catalogue file at cataloguePath, all of them in one
// reading, so the result is the file's also where the list stopped loading
// early.
RecallLookups ListRecallLookups(const RowStore &rows, const QString &cataloguePath);

// PlanRecall over those lookups.
std::optional<RecallPlan> PlanRecallOnList(const QString &lastSession, const RowStore &rows,
                                           const QString &cataloguePath);
