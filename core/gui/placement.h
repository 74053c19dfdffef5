// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Centres a dialog over its owner the first time it is shown, so that it
// opens where the donor is looking even without a window manager's help.
// Later showings keep wherever the donor moved it.
void PlaceOverOwnerOnce(QWidget *dialog, const QWidget *owner);

#include <Qt>

// Ties a dialog to its owner's window: the window manager keeps it above
// that window (and with it when it is minimized), but never above other
// programs. A window-modal dialog also holds the owner's input while shown.
// The owner is looked up at each showing, so a dialog made before its owner
// was shown still finds it.
void TieToOwner(QWidget *dialog, QWidget *owner, Qt::WindowModality modality = Qt::NonModal);
