#include "SymbolImage.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString discId = QStringLiteral("disc");
const QString glyphId = QStringLiteral("glyph");

QImage blankImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The drawing's alpha, recoloured: every covered pixel takes the colour, in proportion to its
// coverage.
void recolor(QImage& image, const QColor& color)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
}

QImage renderWhole(QSvgRenderer& renderer, int side)
{
    QImage image = blankImage(side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return image;
}

// One element alone, placed where it sits in the whole drawing.
QImage renderElement(QSvgRenderer& renderer, const QString& id, int side)
{
    const QRectF viewBox = renderer.viewBoxF();
    const QTransform toImage =
        QTransform::fromScale(side / viewBox.width(), side / viewBox.height())
            .translate(-viewBox.x(), -viewBox.y());
    const QRectF bounds =
        toImage.mapRect(renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id)));
    QImage image = blankImage(side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, id, bounds);
    return image;
}

} // namespace

QString SymbolImage::resourcePath(const QString& name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

bool SymbolImage::exists(const QString& name)
{
    return QFile::exists(resourcePath(name));
}

QImage SymbolImage::render(const QString& name, int side, const QColor& tint,
                           const std::optional<QColor>& glyphColor)
{
    if (side <= 0 || !exists(name))
        return {};
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};

    const bool twoColours =
        glyphColor && renderer.elementExists(discId) && renderer.elementExists(glyphId);
    if (!twoColours) {
        QImage image = renderWhole(renderer, side);
        recolor(image, tint);
        return image;
    }

    QImage image = renderElement(renderer, discId, side);
    recolor(image, tint);
    QImage glyph = renderElement(renderer, glyphId, side);
    recolor(glyph, *glyphColor);
    // The parts do not overlap, and along a cut-out's edge their coverages add up to one:
    // adding them blends that edge without a see-through seam.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, glyph);
    return image;
}
