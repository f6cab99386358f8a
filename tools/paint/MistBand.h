#pragma once

#include "Rgb.h"

#include <cstdint>

class Canvas;

// A drifting band of mist laid over everything painted so far.
struct MistBand {
    float centreY;
    float thickness; // px, half height of the band
    float opacity;
    Rgb colour;
    std::uint32_t seed;
    float drift = 0.8f; // how far the band wanders up and down, in thicknesses
    float left = -1e6f; // the band thins out over 300 px beyond these columns
    float right = 1e6f;
};

void veil(Canvas& canvas, const MistBand& band);
