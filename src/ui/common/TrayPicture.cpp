#include "TrayPicture.h"

#include "PieceByPiece.h"
#include "SymbolImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float trackOpacity = 0.3f;

// Splits the picture's side between ring and symbol. At 16 the line is 1.5 wide and the gap 0.96,
// which leaves 11.08, so 11; 16 - 11 is odd, so the side becomes 10 with 3 pixels around it.
// lineWidth must stay declared before radius, whose initialiser reads it.
struct RingGeometry {
    double lineWidth;
    double radius; // of the line's centre
    int symbolSide;

    explicit RingGeometry(int size)
        : lineWidth(std::max(1.5, size / 14.0))
        , radius(size / 2.0 - lineWidth / 2.0 - 0.5)
    {
        const double gap = size * 0.06;
        int side = static_cast<int>(std::floor(size - 2 * (lineWidth + gap)));
        // Same parity as the picture, so the symbol sits on whole pixels in the middle.
        if ((size - side) % 2 != 0)
            --side;
        symbolSide = side;
    }
};

void drawSymbol(QPainter& painter, const QImage& symbol, int size)
{
    const int offset = (size - symbol.width()) / 2;
    painter.drawImage(offset, offset, symbol);
}

void drawRing(QPainter& painter, const RingGeometry& ring, int step, int steps, QColor tint,
              int size)
{
    const double centre = size / 2.0;
    const QRectF circle(centre - ring.radius, centre - ring.radius, 2 * ring.radius,
                        2 * ring.radius);
    QColor track = tint;
    track.setAlphaF(tint.alphaF() * trackOpacity);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, ring.lineWidth));
    painter.drawEllipse(circle);
    // At step 0 the faint track stays on its own.
    if (step <= 0)
        return;
    painter.setPen(QPen(tint, ring.lineWidth, Qt::SolidLine, Qt::RoundCap));
    if (step >= steps) {
        painter.drawEllipse(circle);
        return;
    }
    // Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
    const int span = static_cast<int>(std::lround(-360.0 * 16 * step / steps));
    // 90 degrees is the top, and the negative span turns clockwise: step 21 of 42 gives -2880,
    // half the circle.
    painter.drawArc(circle, 90 * 16, span);
}

} // namespace

QImage TrayPicture::render(int size) const
{
    if (size <= 0)
        return {};
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const std::optional<int> step = ringStep(fraction, size);
    if (!step) {
        drawSymbol(painter, SymbolImage::render(symbol, size, tint), size);
        return picture;
    }
    const RingGeometry ring(size);
    drawSymbol(painter, SymbolImage::render(symbol, ring.symbolSide, tint), size);
    // An antialiased ring's edges make many short runs: a few rows at a time stay below the
    // size Qt would spread over threads.
    pieceByPiece(painter, {size, size}, 8, (size + 1) / 2,
                 [&] { drawRing(painter, ring, *step, ringSteps(size), tint, size); });
    return picture;
}

bool TrayPicture::looksDifferentFrom(const TrayPicture& other, int size) const
{
    return symbol != other.symbol || tint != other.tint ||
           ringStep(fraction, size) != ringStep(other.fraction, size);
}

int TrayPicture::ringSteps(int size)
{
    const RingGeometry ring(size);
    return std::max(12, static_cast<int>(std::lround(2 * std::numbers::pi * ring.radius)));
}

// An empty result means no ring at all, while 0 still draws the track. At size 16 there are 42
// steps, so 0.5 lights 21 and 0.51, at 21.42, lights 22. NaN is sorted out before the clamp, which
// would let it through to the cast to int.
std::optional<int> TrayPicture::ringStep(std::optional<double> fraction, int size)
{
    if (!fraction)
        return std::nullopt;
    // NaN counts as nothing left.
    const double share = std::isnan(*fraction) ? 0.0 : std::clamp(*fraction, 0.0, 1.0);
    const int steps = ringSteps(size);
    // The small allowance keeps rounding noise (0.5 * steps coming out a hair above a whole
    // number) from lighting an extra step.
    return std::clamp(static_cast<int>(std::ceil(share * steps - 1e-9)), 0, steps);
}
