#pragma once

class QButtonGroup;

// Deselects every button of a group, which an exclusive group alone cannot.
void DeselectAll(QButtonGroup *group);
