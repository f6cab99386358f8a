/*
 * Runs the shared steps of a painting on one canvas, each call painting over the earlier ones, so
 * finish() belongs last.
 */
#include "Scene.h"

#include "InkBrush.h"
#include "MountainWash.h"
#include "Paintings.h"
#include "Paper.h"
#include "RangeStyle.h"

Scene::Scene()
    : m_canvas(paintingWidth, paintingHeight)
{}

const Ridge& Scene::range(float baseY, const std::vector<Peak>& peaks, float roughness, float knobs,
                          const RangeStyle& style)
{
    // A deque keeps references to its elements valid when it grows at the end, so callers may hold
    // earlier ridges while adding more.
    const Ridge& ridge =
        m_ridges.emplace_back(m_canvas.width(), baseY, peaks, roughness, knobs, style.seed + 1000U);
    paintRange(m_canvas, ridge, style);
    return ridge;
}

void Scene::marks(Rgb ink, float density, float mottle, std::uint32_t seed,
                  const std::function<void(InkBrush&)>& paint)
{
    InkBrush brush(QSize(m_canvas.width(), m_canvas.height()));
    paint(brush);
    m_canvas.stain(brush.finish(), ink, density, mottle, seed);
}

QImage Scene::finish(float grain, std::uint32_t seed)
{
    addGrain(m_canvas, grain, seed);
    return m_canvas.toImage();
}
