// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/ytdbinding.h"

#include "core/gui/placement.h"

#include "catalogue/organizationmodel.h"
#include "records/gui/ytdtagwindow.h"
#include "records/yeartodate.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"
#include "shell/gui/organizationview.h"

#include <QItemSelectionModel>
#include <QLabel>

// Ties the year-to-date data to the main window: a selected row colours the light and its label,
// and the window's callbacks show or hide the tag with the values. The tag window is made at first
// use and kept for later. Clicks are followed as well as selection changes, because a click on the
// row already selected changes no selection.
YtdBinding::YtdBinding(MainWindow &window, YearToDate &ytd)
    : QObject(&window)
    , m_window(window)
    , m_ytd(ytd)
{
    // The year-to-date light follows every left click in the list.
    connect(window.ListView1, &OrganizationView::mouseButtonReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) {
                if (button == Qt::LeftButton)
                    showYtdForSelection();
            });
    // Rows picked with the keys light it as a click does.
    connect(window.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showYtdForSelection(); });
    window.isYtdDownloaded = [this] { return m_ytd.isDownloaded(); };
    window.onShowYtdTag = [this](const QPoint &at) {
        YtdTagWindow &tag = ytdTagWindow();
        tag.setValues(m_ytd.values());
        tag.showAt(at);
    };
    window.onHideYtdTag = [this] {
        if (m_ytdTag)
            m_ytdTag->hideTag();
    };
}

YtdBinding::~YtdBinding()
{
    // The tag is made without a parent, so it is deleted here; if it is already gone, the guarded
    // pointer is null and nothing happens.
    delete m_ytdTag.data();
}

YtdTagWindow &YtdBinding::ytdTagWindow()
{
    if (!m_ytdTag) {
        m_ytdTag = new YtdTagWindow;
        TieToOwner(m_ytdTag, &m_window);
    }
    return *m_ytdTag;
}

void YtdBinding::showYtdForSelection()
{
    if (!m_window.organizations())
        return;
    const int row = m_window.ListView1->selectedRow();
    // With no row selected, an empty id is still looked up, so the light is set anew rather than
    // left as the last row had it.
    const QString id = row < 0 ? QString() : m_window.organizations()->cell(row, OrganizationModel::ColId);
    const YtdIndicatorColours look = YtdIndicatorLook(m_ytd.ShowYtdForSelection(id));
    m_window.Shape2->setFillColour(Colours::fromOle(look.fill));
    // The label's colour is set against the fill, so the fill must be set first.
    Colours::setForeground(m_window.iLbl, Colours::fromOle(look.label), m_window.Shape2->fillColour());
    if (m_ytdTag)
        m_ytdTag->setValues(m_ytd.values());
}
