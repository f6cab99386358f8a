#pragma once

#include "Rgb.h"

#include <cstdint>

// How one range of mountains is washed in. Far ranges are pale, soft-edged and plain; near ones
// dark, crisp and folded.
struct RangeStyle {
    Rgb ink{};
    float density = 0.6f;       // load of the body wash just under the ridge
    float edge = 0.15f;         // extra ink that gathers along the ridge as the wash dries
    float edgeWidth = 10.0f;    // px over which that gathered edge fades
    float fadeDepth = 260.0f;   // px below the ridge over which the body wash thins out
    float mistTop = 900.0f;     // y where the range begins to dissolve into mist ...
    float mistBottom = 1100.0f; // ... and where nothing of it is left
    float bleed = 2.0f;         // px of feathering where the wet edge ran into the paper
    float shade = 0.25f;        // how much darker the flanks turned from the light (on the right)
    float pools = 0.2f;         // 0..1, wet-in-wet pools of darker ink with dried edges
    float creases = 0.3f;       // strength of the folds that run down the slopes
    float creaseScale = 70.0f;  // px between folds
    float occlude = 0.0f;       // 0..1, how much of what lies behind the range it hides ...
    Rgb body{};                 // ... under a ground of this colour
    float snow = 0.0f;          // 0..1, paper left white on the upper slopes
    float snowLine = 0.0f;      // y below which the snow thins away
    Rgb snowColour{};
    Rgb shadowColour{}; // snow on the flanks turned from the light
    std::uint32_t seed = 1;

    // The usual look of a range by its place in depth, from 0 (the farthest: pale, soft-edged,
    // plain) to 1 (the nearest: dark, crisp, textured, hiding what lies behind it under a ground
    // of `body`). A scene adjusts what it needs. The range dissolves into mist between mistTop
    // and mistBottom.
    static RangeStyle at(float nearness, Rgb ink, Rgb body, float mistTop, float mistBottom,
                         std::uint32_t seed)
    {
        const float n = nearness;
        return {.ink = ink,
                .density = 0.45f + 0.25f * n,
                .edge = 0.06f + 0.24f * n,
                .edgeWidth = 10.0f - 2.0f * n,
                .fadeDepth = 320.0f - 40.0f * n,
                .mistTop = mistTop,
                .mistBottom = mistBottom,
                .bleed = 6.0f - 5.2f * n,
                .shade = 0.15f + 0.1f * n,
                .pools = 0.2f - 0.1f * n,
                .creases = 0.2f + 0.6f * n - 0.45f * n * n,
                .creaseScale = 140.0f - 80.0f * n,
                .occlude = 0.85f * smoothstep(0.4f, 0.9f, n),
                .body = body,
                .seed = seed};
    }
};
