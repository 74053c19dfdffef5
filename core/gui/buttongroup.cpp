#include "core/gui/buttongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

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
