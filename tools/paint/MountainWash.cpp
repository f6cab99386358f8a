#include "MountainWash.h"

#include "Canvas.h"
#include "Noise.h"
#include "RangeStyle.h"
#include "Ridge.h"

#include <cmath>

namespace {

struct Wash {
    float load;
    float hide;
    float snow;
    float shade;
};

class RangePainter {
public:
    RangePainter(const Ridge& ridge, const RangeStyle& style)
        : m_ridge(ridge)
        , m_style(style)
        , m_edgeNoise(style.seed)
        , m_mottle(style.seed + 101)
        , m_creases(style.seed + 202)
    {}

    // How much ink (and snow) lands at one pixel; load 0 outside the range.
    Wash at(int x, int y) const
    {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        const float top = m_ridge.top(x);
        if (fy < top - 4.0f * m_style.bleed - 3.0f || fy > m_style.mistBottom + 120.0f)
            return {};
        const float feather = m_edgeNoise.fbm(fx / 6.0f, fy / 6.0f, 3) * m_style.bleed;
        const float d = fy - top + feather;
        const float cover = smoothstep(-m_style.bleed - 0.8f, 0.8f, d);
        if (cover <= 0.0f)
            return {};
        const float depth = std::max(d, 0.0f);

        const float mistEdge = m_mottle.fbm(fx / 300.0f, fy / 80.0f, 4) * 0.5f *
                               (m_style.mistBottom - m_style.mistTop);
        const float dissolve =
            1.0f - smoothstep(m_style.mistTop, m_style.mistBottom, fy + mistEdge);
        if (dissolve <= 0.0f)
            return {};

        // Folds run down the slope (on a left flank down to the left). Each fold is a crest
        // with one face turned to the light and one away, parted by a darker line.
        const float slope = m_ridge.slope(x);
        constexpr float reach = 120.0f;
        const float u = fx - m_ridge.flow(x) * reach * (1.0f - std::exp(-depth / reach));
        const float fold =
            m_creases.fbm(u / m_style.creaseScale, depth / (m_style.creaseScale * 1.7f), 4);
        const float crease = 1.0f - std::fabs(fold);
        const float faces = smoothstep(-0.12f, 0.12f, fold) - 0.5f;
        const float texture =
            1.0f + m_style.creases * (faces * 1.2f + 0.5f * std::pow(crease, 10.0f));
        const float uneven =
            0.8f + 0.4f * (0.5f + 0.5f * m_mottle.fbm(fx / 420.0f, fy / 260.0f, 4));
        // Ink pooled where the wash stayed wet longest, with a darker line where a pool dried.
        const float pool = m_mottle.fbm(fx / 230.0f + 4.0f, fy / 170.0f, 4);
        const float pooled = 1.0f + m_style.pools * (smoothstep(-0.04f, 0.04f, pool) - 0.4f +
                                                     0.6f * std::exp(-pool * pool / 0.0004f));
        const float turned = 1.0f + m_style.shade * (smoothstep(-0.3f, 0.6f, slope) * 2.0f - 1.0f);
        const float body = m_style.density * std::exp(-depth / m_style.fadeDepth) * pooled * turned;
        const float rim = m_style.edge * std::exp(-depth / m_style.edgeWidth);
        const float load = (body * uneven * texture + rim) * dissolve * cover;

        float snow = 0.0f;
        float shade = 0.0f;
        if (m_style.snow > 0.0f) {
            const float line = m_style.snowLine + m_mottle.fbm(fx / 160.0f, fy / 70.0f, 4) * 120.0f;
            const float high = 1.0f - smoothstep(line - 140.0f, line + 60.0f, fy);
            // Dark rock shows along the fold lines; faces and flanks turned from the light
            // hold bluer snow.
            const float rock =
                smoothstep(0.93f, 0.985f, crease) * smoothstep(0.1f, 0.4f, m_style.creases);
            snow = m_style.snow * high * (1.0f - 0.9f * rock) * cover * dissolve;
            // The edge between the lit and the shaded flank wanders as a real arete does,
            // and the lit face narrows as it runs down from the summit.
            const float wander =
                m_edgeNoise.fbm(fx / 90.0f, fy / 80.0f, 3) * 120.0f + depth * 0.35f;
            const float turnedAway =
                smoothstep(-0.1f, 0.5f, m_ridge.slope(x + static_cast<int>(wander)));
            shade = 0.55f * turnedAway + 0.45f * (0.5f - faces);
        }
        const float hide = m_style.occlude * cover * dissolve;
        return {clamp01(load), hide, clamp01(snow), clamp01(shade)};
    }

private:
    const Ridge& m_ridge;
    const RangeStyle& m_style;
    Noise m_edgeNoise;
    Noise m_mottle;
    Noise m_creases;
};

} // namespace

void paintRange(Canvas& canvas, const Ridge& ridge, const RangeStyle& style)
{
    const RangePainter painter(ridge, style);
    canvas.forEachRow([&](int y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Wash w = painter.at(x, y);
            if (w.load <= 0.0f && w.hide <= 0.0f && w.snow <= 0.0f)
                continue;
            if (w.hide > 0.0f)
                canvas.blend(x, y, style.body, w.hide);
            canvas.blend(x, y, style.ink, w.load * (1.0f - w.snow));
            if (w.snow > 0.0f)
                canvas.blend(x, y, mix(style.snowColour, style.shadowColour, w.shade), w.snow);
        }
    });
}
