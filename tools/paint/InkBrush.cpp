/*
 * Draws marks as white shapes of varying alpha on a transparent image, through one painter that
 * stays open from the constructor until finish, so all marks must come before that call. Wet and
 * dry strokes share the same outline; a dry one fills it with a streak texture turned along the
 * stroke instead of a flat colour. The textures are made on demand and kept for the rest of the
 * program.
 */
#include "InkBrush.h"

#include "Noise.h"
#include "Rgb.h"

#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <map>

InkBrush::InkBrush(QSize size)
    : m_mask(size, QImage::Format_ARGB32_Premultiplied)
{
    m_mask.fill(Qt::transparent);
    // The painter draws straight into m_mask, which is declared before it and so is destroyed
    // after it. Swapping the two members would destroy the image under an open painter.
    m_painter.begin(&m_mask);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::NoPen);
}

// Offsets each spine point to both sides along its normal. The left side is gathered forwards and
// the right side backwards, so joining them runs once around the stroke. Fewer than two points
// give an empty path, which paints nothing.
QPainterPath InkBrush::outline(const QList<QPointF>& spine, double startWidth, double endWidth)
{
    QPainterPath path;
    if (spine.size() < 2)
        return path;
    QList<QPointF> left;
    QList<QPointF> right;
    const auto last = spine.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QPointF before = spine[std::max<qsizetype>(i - 1, 0)];
        const QPointF after = spine[std::min(i + 1, last)];
        QPointF tangent = after - before;
        const double length = std::hypot(tangent.x(), tangent.y());
        // Coinciding neighbours give no direction, so the point is dropped rather than dividing by
        // zero.
        if (length <= 0.0)
            continue;
        tangent /= length;
        const QPointF normal(-tangent.y(), tangent.x());
        const double t = static_cast<double>(i) / static_cast<double>(last);
        const double press = 1.0 + 0.25 * std::sin(t * M_PI);
        // A stroke from 10 to 4 px is 7 px wide halfway before pressure and 8.75 px with it, so
        // half is 4.375.
        const double half = 0.5 * press * (startWidth + (endWidth - startWidth) * t);
        left.append(spine[i] + normal * half);
        right.prepend(spine[i] - normal * half);
    }
    path.addPolygon(QPolygonF(left + right));
    path.closeSubpath();
    return path;
}

void InkBrush::stroke(const QList<QPointF>& spine, double startWidth, double endWidth, double load)
{
    fill(outline(spine, startWidth, endWidth), load);
}

void InkBrush::dryStroke(const QList<QPointF>& spine, double startWidth, double endWidth,
                         double load, double dryness)
{
    // front() and back() below need a non-empty spine.
    if (spine.size() < 2)
        return;
    // The streaks follow the straight line from first to last point, so they do not bend with a
    // curved spine.
    const QPointF chord = spine.back() - spine.front();
    QBrush hairs(streaks(dryness));
    // The last call acts first on the pattern: it is shifted within itself, turned to the chord,
    // then moved to the stroke's start.
    QTransform along;
    along.translate(spine.front().x(), spine.front().y());
    along.rotate(std::atan2(chord.y(), chord.x()) * 180.0 / M_PI);
    // Start each stroke somewhere else in the pattern so that no two look alike.
    along.translate(-std::fmod(std::fabs(spine.front().x() * 7.3), 800.0),
                    -std::fmod(std::fabs(spine.front().y() * 3.1), 150.0));
    hairs.setTransform(along);
    // fill sets its own brush but not the opacity, so without the restore later marks would be
    // thinned by this load.
    m_painter.save();
    m_painter.setOpacity(load);
    m_painter.setBrush(hairs);
    m_painter.drawPath(outline(spine, startWidth, endWidth));
    m_painter.restore();
}

const QImage& InkBrush::streaks(double dryness)
{
    static std::map<int, QImage> cache;
    // Rounding to eleven levels bounds the cache. Dryness 0.44 becomes level 4, whose threshold
    // below is -0.31.
    const int level = static_cast<int>(std::lround(std::clamp(dryness, 0.0, 1.0) * 10.0));
    auto found = cache.find(level);
    if (found != cache.end())
        return found->second;
    QImage pattern(1024, 192, QImage::Format_ARGB32_Premultiplied);
    const Noise noise(977U + static_cast<unsigned>(level));
    // Fewer hairs carry ink the drier the brush.
    const float threshold = -0.75f + 1.1f * static_cast<float>(level) / 10.0f;
    for (int y = 0; y < pattern.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pattern.scanLine(y));
        for (int x = 0; x < pattern.width(); ++x) {
            // Noise stretched to 40 px along x but 1.4 px across y gives long thin hairs, which
            // dryStroke then turns.
            const float n =
                noise.fbm(static_cast<float>(x) / 40.0f, static_cast<float>(y) / 1.4f, 3);
            const int a =
                static_cast<int>(255.0f * smoothstep(threshold - 0.1f, threshold + 0.1f, n));
            // The format is premultiplied, so white at alpha a has a in every channel.
            line[x] = qRgba(a, a, a, a);
        }
    }
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return cache.emplace(level, std::move(pattern)).first->second;
}

void InkBrush::dab(QPointF centre, double radiusX, double radiusY, double angleDegrees, double load)
{
    m_painter.save();
    // Moving before turning makes the ellipse rotate about its own centre.
    m_painter.translate(centre);
    m_painter.rotate(angleDegrees);
    m_painter.setBrush(QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(load)));
    m_painter.drawEllipse(QPointF(0.0, 0.0), radiusX, radiusY);
    m_painter.restore();
}

void InkBrush::fill(const QPainterPath& shape, double load)
{
    // load must lie in 0..1 to be a valid alpha. Two fills at 0.5 leave 0.75 where they overlap.
    m_painter.setBrush(QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(load)));
    m_painter.drawPath(shape);
}

QImage InkBrush::finish()
{
    m_painter.end();
    return m_mask;
}

QList<QPointF> InkBrush::curve(QPointF from, QPointF control1, QPointF control2, QPointF to,
                               int points)
{
    QList<QPointF> spine;
    spine.reserve(points);
    for (int i = 0; i < points; ++i) {
        // Needs at least two points, as one would divide zero by zero.
        const double t = static_cast<double>(i) / static_cast<double>(points - 1);
        const double s = 1.0 - t;
        spine.append(from * (s * s * s) + control1 * (3.0 * s * s * t) +
                     control2 * (3.0 * s * t * t) + to * (t * t * t));
    }
    return spine;
}
