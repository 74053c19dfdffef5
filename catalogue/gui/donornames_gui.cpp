// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/gui/donornames_gui.h"

#include "catalogue/donornames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Adding the first item to an editable box makes it current and so changes
// the box's text; the donor has chosen nothing yet, so the box keeps its text
// and reports no change while its list is filled.
class KeepComboText
{
public:
    explicit KeepComboText(QComboBox *combo)
        : m_combo(combo), m_blocker(combo), m_text(combo->currentText())
    {
    }
    ~KeepComboText()
    {
        if (m_combo->currentText() == m_text)
            return;
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(m_text);
    }
    Q_DISABLE_COPY_MOVE(KeepComboText)

private:
    QComboBox *m_combo;
    QSignalBlocker m_blocker;
    QString m_text;
};

} // namespace

void LoadOwnName(QComboBox *combo, const QString &fullName)
{
    if (!combo)
        return;
    KeepComboText keep(combo);
    if (combo->count() == 0)
        combo->addItem(QString::fromLatin1(NoOwnNamePlaceholder));
    if (!fullName.isEmpty())
        combo->setItemText(0, OwnNameEntry(fullName));
}

int LoadOtherNames(const DataPaths &paths, QComboBox *combo)
{
    if (!combo)
        return 0;
    KeepComboText keep(combo);
    if (combo->count() == 0)
        combo->addItem(QString::fromLatin1(NoOwnNamePlaceholder));
    int skipped = 0;
    combo->addItems(ReadOtherNames(paths, &skipped));
    return skipped;
}
