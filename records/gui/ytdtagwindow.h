// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/yeartodate.h"

#include <QWidget>

class QLabel;

// The year-to-date status window frmYtdTag: four captions and the values of
// the organization last looked up, shown beside the main window's YTD
// indicator while the pointer rests on it. It never takes the keys from the
// window the donor is working in.
class YtdTagWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YtdTagWindow)

public:
    explicit YtdTagWindow(QWidget *parent = nullptr);
    ~YtdTagWindow() override;

    // The texts of Label2(0) to Label2(3), shown as given.
    void setValues(const YtdValues &values);
    YtdValues values() const;

    // Puts the window's top-left corner (frame included) at a screen point,
    // moved back inside that screen where it would stick out, and shows it.
    void showAt(const QPoint &screenPos);
    void hideTag();

    QLabel *Label1[YtdValueCount] = {};   // "Today" … "Total Ever"
    QLabel *Label2[YtdValueCount] = {};   // the values

private:
    QPoint insideScreen(const QPoint &screenPos) const;
};
