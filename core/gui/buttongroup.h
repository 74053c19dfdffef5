// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QButtonGroup;

// Deselects every button of a group, which an exclusive group alone cannot.
void DeselectAll(QButtonGroup *group);
