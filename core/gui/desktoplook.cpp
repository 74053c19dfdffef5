#include "core/gui/desktoplook.h"

#include "core/contrast.h"

#include <QApplication>

#include <cmath>

namespace DesktopLook {

namespace {

Contrast::Rgb rgb(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return {c.red(), c.green(), c.blue()};
}

QColor colour(Contrast::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

QColor textOn(const QColor &background)
{
    return colour(Contrast::TextOn(rgb(background)));
}

QColor readable(const QColor &preferred, const QColor &background)
{
    return colour(Contrast::Readable(rgb(preferred), rgb(background)));
}

double contrast(const QColor &first, const QColor &second)
{
    return Contrast::Ratio(rgb(first), rgb(second));
}

QFont scaled(const QFont &base, qreal designPoints)
{
    QFont font = base;
    const qreal factor = designPoints / DesignFontPoints;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(std::round(base.pointSizeF() * factor * 4) / 4);
    else if (base.pixelSize() > 0)
        font.setPixelSize(qMax(1, int(std::lround(base.pixelSize() * factor))));
    return font;
}

QFont font(qreal designPoints)
{
    return scaled(QApplication::font(), designPoints);
}

} // namespace DesktopLook
