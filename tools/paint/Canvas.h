#pragma once

#include "Rgb.h"

#include <QImage>

#include <functional>
#include <vector>

// The painting in progress: floating-point colour, so that many faint washes add up without
// banding, turned into an 8-bit picture only at the end.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    Rgb& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    Rgb at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    // Bilinear, clamped to the edges.
    Rgb sample(float x, float y) const;

    void blend(int x, int y, Rgb colour, float amount)
    {
        Rgb& p = at(x, y);
        p = mix(p, colour, clamp01(amount));
    }

    // Runs paintRow for every row, rows spread over the machine's cores. Rows must not write to
    // other rows.
    void forEachRow(const std::function<void(int y)>& paintRow) const;

    // Lays ink through a mask painted with QPainter (its alpha is the brush's load), mottled by
    // `mottle` (0: even ink, 1: strongly uneven) as ink settles unevenly in paper.
    void stain(const QImage& mask, Rgb ink, float density, float mottle, unsigned seed);

    QImage toImage() const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};
