// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/gui/sharesdialog.h"

#include "core/settingstable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds a spin box for each caption and keeps the boxes in m_boxes in caption order, so that
// entry i of shares() belongs to caption i. Nothing is stored from here. shares() reads the boxes
// as they stand, even after Cancel, so the caller has to check the dialog's result before using
// them.
SharesDialog::SharesDialog(const QStringList &captions, const QList<int> &shares, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShares"));
    setWindowTitle(tr("Set Shares"));

    auto *intro = new QLabel(tr("Distribute by Shares gives each favourite a part of the balance in proportion to "
                                "its share."),
                             this);
    intro->setWordWrap(true);

    // Made without a parent, because the scroll area takes ownership of it in setWidget().
    auto *rows = new QWidget;
    auto *form = new QFormLayout(rows);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *box = new QSpinBox(rows);
        box->setObjectName(QStringLiteral("spnShare_%1").arg(i));
        // The range comes before the value, since a spin box clips a value to the range it has at
        // that moment.
        box->setRange(1, Settings::MaxFavoriteShare);
        // Three captions with the shares 5 and 2 start as 5, 2 and 1; shares beyond the last
        // caption are ignored.
        box->setValue(i < shares.size() ? shares.at(i) : 1);
        box->setAccessibleName(tr("Share of %1").arg(captions.at(i)));
        // The caption as the list shows it: plain text, no mnemonic.
        auto *name = new QLabel(rows);
        name->setTextFormat(Qt::PlainText);
        name->setText(captions.at(i));
        name->setBuddy(box);
        form->addRow(name, box);
        m_boxes.append(box);
    }
    // Many favourites scroll rather than make the dialog taller than the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    // With no captions there is no box to focus.
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

QList<int> SharesDialog::shares() const
{
    QList<int> shares;
    shares.reserve(m_boxes.size());
    for (const QSpinBox *box : m_boxes)
        shares.append(box->value());
    return shares;
}
