/*
 * Paints the countdown's text from cached pictures of its characters, so a new second mostly
 * copies images instead of drawing glyphs. A change of text or size measures the item again and
 * asks for a repaint; paint() then centres the line and fetches each picture through glyph(),
 * which draws those it lacks.
 */
#include "ui/overlay/CountdownTime.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace {

// Rounds to the nearest device pixel: at ratio 1.5, 10.3 becomes 15.45, then 15, and returns as
// 10.
qreal snapped(qreal logical, qreal ratio)
{
    return std::round(logical * ratio) / ratio;
}

} // namespace

CountdownTime::CountdownTime(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_font(QGuiApplication::font())
{
    // Copied to whole pixels, as the software renderer does, not filtered between two.
    setSmooth(false);
    m_font.setWeight(QFont::Medium);
    m_font.setPixelSize(68);
    measure();
}

void CountdownTime::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    measure();
    update();
}

void CountdownTime::setPixelSize(int size)
{
    if (size <= 0 || size == m_font.pixelSize())
        return;
    m_font.setPixelSize(size);
    // Pictures are keyed by character alone, so those of the old size would otherwise be found
    // again.
    m_glyphs.clear();
    emit pixelSizeChanged();
    measure();
    update();
}

// Adds up single advances just as paint() moves its pen; the two must agree for the text to sit
// centred.
void CountdownTime::measure()
{
    const QFontMetricsF metrics(m_font);
    qreal width = 0;
    for (QChar character : std::as_const(m_text))
        width += metrics.horizontalAdvance(character);
    // Whole pixels, so what follows it in a column sits on them too.
    setImplicitSize(std::ceil(width), std::ceil(metrics.height()));
}

// The reference points into m_glyphs: use it before the next call, which may clear or add to the
// cache.
const CountdownTime::Glyph& CountdownTime::glyph(QChar character, qreal ratio)
{
    if (ratio != m_glyphRatio) {
        m_glyphs.clear();
        m_glyphRatio = ratio;
    }
    auto found = m_glyphs.constFind(character);
    if (found != m_glyphs.constEnd())
        return *found;

    const QFontMetricsF metrics(m_font);
    // A pixel of room on every side for the antialiased edge.
    const QRectF ink = metrics.boundingRect(character).adjusted(-1, -1, 1, 1);
    // Rounded outwards so no ink is cut: at ratio 1.5, edges at -1 and 30.5 become pixels -2 and
    // 46, a picture 48 wide.
    const QRectF pixels(QPointF(std::floor(ink.left() * ratio), std::floor(ink.top() * ratio)),
                        QPointF(std::ceil(ink.right() * ratio), std::ceil(ink.bottom() * ratio)));
    Glyph made;
    made.inkAt = pixels.topLeft() / ratio;
    made.advance = metrics.horizontalAdvance(character);
    made.image = QImage(pixels.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    made.image.setDevicePixelRatio(ratio);
    made.image.fill(Qt::transparent);
    QPainter painter(&made.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    // Shifted by -inkAt, the ink's top left corner lands on the picture's corner; paint() adds
    // inkAt back.
    painter.drawText(-made.inkAt, QString(character));
    painter.end();
    return *m_glyphs.insert(character, made);
}

void CountdownTime::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QFontMetricsF metrics(m_font);
    qreal pen = (width() - implicitWidth()) / 2;
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    // Whole device pixels, so each character is copied rather than resampled.
    for (QChar character : std::as_const(m_text)) {
        const Glyph& shape = glyph(character, ratio);
        painter->drawImage(QPointF(snapped(pen + shape.inkAt.x(), ratio),
                                   snapped(baseline + shape.inkAt.y(), ratio)),
                           shape.image);
        // The pen keeps its unrounded place, so the rounding of one character does not add to the
        // next.
        pen += shape.advance;
    }
}
