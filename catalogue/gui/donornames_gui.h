#pragma once

class QComboBox;

// Item 0 of the donor-name box: the full name of the contact details (which
// creates the contact dialog hidden when it does not exist yet), or "--"
// while that name is empty. The box's text is left as it was.
void LoadOwnName(QComboBox *combo);

// Appends the remembered donor names after the items already in the box.
void LoadOtherNames(QComboBox *combo);
