// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/splashwindow.h"

#include "core/config.h"
#include "core/gui/accessiblewindows.h"
#include "core/gui/desktoplook.h"
#include "core/gui/hoverlabel.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

// The pictures live in this library's resources; a static library must
// register them itself.
static void initSplashResources()
{
    // Q_INIT_RESOURCE declares an outside function, so it has to be expanded outside any
    // namespace; that is why this helper stands before the unnamed one.
    Q_INIT_RESOURCE(splash);
}

namespace {

// The fixed coordinates below are worked out for this size. The frame of the continue picture
// starts at 480 - 20 - 162 = 298, six pixels after the notice line ends at 22 + 270 = 292.
constexpr int WindowWidth = 480;
constexpr int WindowHeight = 300;

// The pictures' words are drawn in the donor's language: each text element
// whose words are `from` shows `to` instead.
QPixmap renderSvg(const QString &resource, const QSize &size, qreal ratio, const QString &from, const QString &to)
{
    // The pixmap is made in device pixels but painted in logical ones: 440 x 190 at ratio 1.5
    // gives 660 x 285 real pixels, while the render rectangle below stays 440 x 190. Without the
    // ratio set on it, the picture would fill only part of the pixmap.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn with
    // transparency.
    pixmap.fill(Qt::transparent);
    QFile file(resource);
    // A resource that can't be opened gives empty data; the renderer then draws nothing and the
    // caller gets a transparent picture of the right size.
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The angle brackets make the match cover an element's whole text, so the words inside a
    // longer sentence are left alone. The translation is escaped because it goes into XML: a bare
    // "&" would make the picture unreadable to the renderer.
    if (from != to)
        svg.replace(('>' + from + '<').toUtf8(), ('>' + to.toHtmlEscaped() + '<').toUtf8());
    QSvgRenderer renderer(svg);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    initSplashResources();
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Alvora"));
    setWindowIcon(QIcon(QStringLiteral(":/splash/alvora.svg")));
    setFixedSize(WindowWidth, WindowHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // The window stays white in every theme; its text must not follow a
    // dark theme's white.
    white.setColor(QPalette::WindowText, DesktopLook::readable(QColor(0x3d, 0x55, 0x66), Qt::white));
    setPalette(white);
    setMouseTracking(true);

    const qreal ratio = devicePixelRatioF();

    Shape1 = new ShapeControl(ShapeControl::Kind::Rectangle, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(12, 12, WindowWidth - 24, 206);
    Shape1->setBorderColour(QColor(0xd4, 0xdd, 0xe2));

    Image1 = new HoverLabel(QString(), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(renderSvg(QStringLiteral(":/splash/logo.svg"), QSize(440, 190), ratio,
                                QStringLiteral("Give where it matters most"), tr("Give where it matters most")));
    Image1->setGeometry(20, 20, 440, 190);
    Image1->setAccessibleName(ProductName());
    connect(Image1, &HoverLabel::mouseMoved, this, &SplashWindow::image1MouseMove);

    Label1 = new QLabel(tr("Free software. Version %1").arg(VersionText()), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Two lines, should a larger font or a translation need them: the
    // window keeps its size.
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setGeometry(22, 226, 270, 56);

    Shape2 = new ShapeControl(ShapeControl::Kind::Rectangle, this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(WindowWidth - 20 - 162, 230, 162, 52);
    Shape2->setBorderWidth(2);
    Shape2->setBorderColour(Colours::system(Colours::InactiveCaption));

    Image2_0 = new HoverLabel(QString(), this);
    Image2_0->setObjectName(QStringLiteral("Image2_0"));
    Image2_0->setPixmap(renderSvg(QStringLiteral(":/splash/continue.svg"), QSize(150, 40), ratio,
                                  QStringLiteral("Continue"), tr("Continue")));
    // The 150 x 40 picture sits six pixels inside the 162 x 52 frame on every side, which leaves
    // the two-pixel border visible around it.
    Image2_0->setGeometry(Shape2->x() + 6, Shape2->y() + 6, 150, 40);
    Image2_0->setActsAsButton(true);
    Image2_0->setFocusPolicy(Qt::StrongFocus);
    Image2_0->setCursor(Qt::PointingHandCursor);
    Image2_0->setAccessibleName(tr("Continue"));
    Image2_0->setAccessibleDescription(tr("Opens the main window"));
    Image2_0->setToolTip(tr("Continue"));
    connect(Image2_0, &HoverLabel::mouseMoved, this, &SplashWindow::image2MouseMove);
    connect(Image2_0, &HoverLabel::clicked, this, &SplashWindow::continueClicked);
    // Shapes take no input; the picture above the frame does.
    Shape2->lower();
    // Shape1 is lowered last and so ends at the very bottom, with Shape2 just above it and the
    // pictures and the label over both.
    Shape1->lower();
    setFocusProxy(Image2_0);
    // Keyboard users see the frame light up as the pointer would make it.
    Image2_0->installEventFilter(this);
    placeOnScreen();
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::placeOnScreen()
{
    // The move below is meant for a normal window, so a maximised or minimised state is dropped
    // first.
    setWindowState(Qt::WindowNoState);
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The screen's own origin is added, so the window stays on its screen in a multi-monitor
    // desktop. On a 1920 x 1080 screen starting at (1920, 0), the corner goes to 1920 + 549 = 2469
    // and 309.
    const QRect area = screen->geometry();
    move(area.left() + qRound(area.width() / 3.5), area.top() + qRound(area.height() / 3.5));
}

void SplashWindow::image2MouseMove()
{
    Shape2->setBorderColour(Colours::system(Colours::ActiveCaption));
}

void SplashWindow::image1MouseMove()
{
    // Leaving the continue picture does not itself dim the frame: it stays lit until the pointer
    // moves over the logo or the picture loses the focus.
    Shape2->setBorderColour(Colours::system(Colours::InactiveCaption));
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image2_0) {
        if (event->type() == QEvent::FocusIn)
            image2MouseMove();
        else if (event->type() == QEvent::FocusOut)
            image1MouseMove();
    }
    // The event is only observed: it goes on to the base class, so the picture still handles its
    // own focus change.
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at each show, so that Enter or Space continues without a click. The resulting focus
    // event passes through eventFilter and lights the frame.
    Image2_0->setFocus(Qt::OtherFocusReason);
}
