// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/gui/buttongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

// Lifts the group's exclusivity while unchecking, since an exclusive group keeps its checked
// button, then restores whatever setting the group had.
void DeselectAll(QButtonGroup *group)
{
    if (!group)
        return;
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(exclusive);
}
