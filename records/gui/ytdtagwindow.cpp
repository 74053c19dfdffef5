// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/ytdtagwindow.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// Shows a small tool window of captioned values that comes up without taking the keyboard. The
// labels themselves hold the data: setValues writes into Label2 and values reads it back from
// there. showAt places the window with the help of insideScreen.
constexpr const char *Captions[YtdValueCount] = {QT_TRANSLATE_NOOP("YtdTagWindow", "Today"), QT_TRANSLATE_NOOP("YtdTagWindow", "This Month"),
                                                  QT_TRANSLATE_NOOP("YtdTagWindow", "This Year"), QT_TRANSLATE_NOOP("YtdTagWindow", "Total Ever")};

} // namespace

YtdTagWindow::YtdTagWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmYtdTag"));
    setWindowTitle(tr(" Status"));
    // Shown on a pointer move: the keys stay where the donor is typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    // Until setValues is called, the value labels read %1, %2 and so on.
    for (int i = 0; i < YtdValueCount; ++i) {
        // The array only marks the captions for translation; the translated text is fetched here.
        Label1[i] = new QLabel(tr(Captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // The figures are the server's text: never read as markup.
        Label2[i] = new QLabel(QStringLiteral("%") + QString::number(i + 1), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setTextFormat(Qt::PlainText);
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label2[i]->setAccessibleDescription(Label1[i]->text());
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Label2[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    adjustSize();
}

YtdTagWindow::~YtdTagWindow() = default;

void YtdTagWindow::setValues(const YtdValues &values)
{
    for (int i = 0; i < YtdValueCount; ++i)
        Label2[i]->setText(values[i]);
    // New texts can change the window's width; its position is not checked again until the next
    // showAt.
    adjustSize();
}

YtdValues YtdTagWindow::values() const
{
    YtdValues result;
    for (int i = 0; i < YtdValueCount; ++i)
        result[i] = Label2[i]->text();
    return result;
}

void YtdTagWindow::showAt(const QPoint &screenPos)
{
    // Moved before showing, so that it does not first appear elsewhere.
    move(insideScreen(screenPos));
    if (!isVisible()) {
        show();
        // The frame's size is known once the window is shown.
        move(insideScreen(screenPos));
    }
    raise();
}

QPoint YtdTagWindow::insideScreen(const QPoint &screenPos) const
{
    const QScreen *screen = QGuiApplication::screenAt(screenPos);
    // A point on no screen is used unchanged.
    if (!screen)
        return screenPos;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    // QRect::right() is the last column inside, hence the + 1. On an area from 0 to 1919, a window
    // 200 wide asked for at 1800 lands at 1720. qMax is applied last, so a window wider than the
    // area keeps its left edge in view.
    return {qMax(area.left(), qMin(screenPos.x(), area.right() + 1 - size.width())),
            qMax(area.top(), qMin(screenPos.y(), area.bottom() + 1 - size.height()))};
}

void YtdTagWindow::hideTag()
{
    hide();
}
