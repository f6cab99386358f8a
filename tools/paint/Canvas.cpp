/*
 * Holds a picture as floating-point colours and covers its way from ink to finished image. Work on
 * whole rows is spread over threads that share the pixels without locks, which holds as long as
 * each row is written by one thread. Ink laid through a mask takes that route and is blended into
 * what is already there. Conversion to 8 bits reads the pixels and leaves them unchanged.
 */
#include "Canvas.h"

#include "Noise.h"

#include <cmath>
#include <thread>

Canvas::Canvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * height)
{}

Rgb Canvas::sample(float x, float y) const
{
    x = std::clamp(x, 0.0f, static_cast<float>(m_width - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(m_height - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // On the last column or row the neighbour is the pixel itself, so the read stays inside the
    // picture.
    const int x1 = std::min(x0 + 1, m_width - 1);
    const int y1 = std::min(y0 + 1, m_height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    return mix(mix(at(x0, y0), at(x1, y0), fx), mix(at(x0, y1), at(x1, y1), fx), fy);
}

void Canvas::forEachRow(const std::function<void(int y)>& paintRow) const
{
    // The core count may be reported as 0 when unknown; one worker is then used.
    const int workers = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        // Rows are dealt out in turn: with 4 workers, worker 1 paints rows 1, 5, 9 and so on. The
        // index w is copied because the loop changes it, while the rest can be held by reference
        // since the joins below outlast every use.
        threads.emplace_back([&, w] {
            for (int y = w; y < m_height; y += workers)
                paintRow(y);
        });
    }
    for (auto& t : threads)
        t.join();
}

// The mask is read at the canvas's own coordinates as 32-bit pixels, so it must be in such a
// format and at least as large as the canvas.
void Canvas::stain(const QImage& mask, Rgb ink, float density, float mottle, unsigned seed)
{
    const Noise noise(seed);
    forEachRow([&](int y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            // With mottle 0.4 and noise 0 this gives 0.8; full alpha at density 0.5 then blends in
            // 0.4 of the ink.
            const float uneven = 1.0f - mottle * (0.5f + 0.5f * noise.fbm(fx / 9.0f, fy / 9.0f, 3));
            blend(x, y, ink, static_cast<float>(alpha) / 255.0f * density * uneven);
        }
    });
}

QImage Canvas::toImage() const
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = at(x, y);
            // Clamping comes before scaling so that no channel leaves 0 to 255; 0.5 becomes 127.5
            // and rounds to 128.
            line[x] = qRgb(static_cast<int>(std::lround(clamp01(p.r) * 255.0f)),
                           static_cast<int>(std::lround(clamp01(p.g) * 255.0f)),
                           static_cast<int>(std::lround(clamp01(p.b) * 255.0f)));
        }
    }
    return image;
}
