// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class MainWindow;
class YearToDate;
class YtdTagWindow;

// The year-to-date light beside the list, which follows the selected row,
// and the tag with the row's figures. Made with the main window and its
// child; the figures are the run's.
class YtdBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YtdBinding)

public:
    YtdBinding(MainWindow &window, YearToDate &ytd);
    ~YtdBinding() override;

    // The tag, made on first use and kept.
    YtdTagWindow &ytdTagWindow();
    void showYtdForSelection();

private:
    MainWindow &m_window;
    YearToDate &m_ytd;
    QPointer<YtdTagWindow> m_ytdTag;
};
