#pragma once

#include "Canvas.h"
#include "Ridge.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class InkBrush;
struct RangeStyle;

// A painting in progress at the size of every rest background, with the steps all scenes share.
class Scene {
public:
    Scene();

    Canvas& canvas() { return m_canvas; }

    // Washes in a range whose ridge rises from baseY through `peaks` (see Ridge), and keeps the
    // ridge for the details that stand on it.
    const Ridge& range(float baseY, const std::vector<Peak>& peaks, float roughness, float knobs,
                       const RangeStyle& style);

    // Paints marks with a fresh brush and lays them on the canvas in one ink.
    void marks(Rgb ink, float density, float mottle, std::uint32_t seed,
               const std::function<void(InkBrush&)>& paint);

    // Grain over everything, then the 8-bit picture.
    QImage finish(float grain, std::uint32_t seed);

private:
    Canvas m_canvas;
    std::deque<Ridge> m_ridges;
};
