#pragma once

class QWidget;

// Centres a dialog over its owner the first time it is shown, so that it
// opens where the donor is looking even without a window manager's help.
// Later showings keep wherever the donor moved it.
void PlaceOverOwnerOnce(QWidget *dialog, const QWidget *owner);
