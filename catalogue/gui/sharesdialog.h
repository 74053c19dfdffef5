// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QSpinBox;

// Set Shares: one row per favourite, its caption and a spin box for its
// share (1 to MaxFavoriteShare). Returns the shares; the caller keeps them.
class SharesDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharesDialog)

public:
    // One share per caption, in the same order.
    SharesDialog(const QStringList &captions, const QList<int> &shares, QWidget *parent = nullptr);

    QList<int> shares() const;
    const QList<QSpinBox *> &boxes() const { return m_boxes; }

private:
    QList<QSpinBox *> m_boxes;
};
