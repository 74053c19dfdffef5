// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

// Panels whose controls sit at fixed places keep their captions whole in a
// larger desktop font or a longer translation: a label, button or check box
// that its text does not fit grows to the right, what stands after it in the
// same row moves along (or gives up room it does not need), and frames
// around a caption grow with it. At the design font nothing moves.
namespace CaptionFit {

// Fits the panel's own controls, from the places they were given (a control
// moved by someone else since counts from its new place), in a panel of the
// given width. Answers how many twips wider than that the panel must become
// (at least atLeast: a panel made wider for a neighbour's sake, whose
// controls at the right edge then keep their distance to it).
int fit(QWidget *panel, int panelWidth, int atLeast = 0);

// The width, in twips, a group box needs for its title.
int titleWidth(const QWidget *groupBox);

// The texts a wrapped label may come to show (a hint that changes as the
// donor works): its box is made wide enough for the longest of them, so it
// does not change size, or cut a text, as they come. Asked at each fit, so
// the texts may follow the language.
void setTextsShown(QLabel *label, std::function<QStringList()> texts);

} // namespace CaptionFit
