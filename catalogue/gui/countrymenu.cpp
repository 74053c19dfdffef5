// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/gui/countrymenu.h"

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "core/datapaths.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QMenu>

// Puts countries into a menu and a combo box that belong to the caller, and sets the font of the
// country rows. No state is kept between calls. The menu items carry row numbers, so the menu has
// to be built again once the model's rows change.
void BuildCountryMenu(QMenu *mnuLocate, QAction *lclist0, const OrganizationModel &model)
{
    if (!mnuLocate)
        return;
    // Items of an earlier build go, so that building again never doubles them.
    const QList<QAction *> old = mnuLocate->actions();
    // The list is a copy, so removing and deleting actions does not disturb the walk over it.
    for (QAction *action : old) {
        if (action != lclist0 && action->objectName().startsWith(QLatin1String("lclist_"))) {
            mnuLocate->removeAction(action);
            delete action;
        }
    }
    for (const auto &[index, caption] : CountryMenuEntries(model)) {
        if (index == 0) {
            if (lclist0) {
                lclist0->setText(caption);
                lclist0->setData(0);
            }
            continue;
        }
        auto *action = new QAction(caption, mnuLocate);
        action->setObjectName(QStringLiteral("lclist_%1").arg(index));
        action->setData(index);
        mnuLocate->addAction(action);
    }
}

bool LoadCountryNames(const DataPaths &paths, QComboBox *combo)
{
    // The file is read before the box is looked at, so the result tells whether the names are
    // readable even when combo is null.
    const auto names = ReadCountryNames(paths.shippedFile(QStringLiteral("wlist.res")));
    if (!names)
        return false;
    if (combo)
        combo->addItems(*names);
    return true;
}

void ApplyCountryRowFont(OrganizationModel &model, const QFont &base)
{
    QFont bold = base;
    bold.setBold(true);
    model.setCountryFont(bold);
}
