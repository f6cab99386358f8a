#pragma once

#include "Rgb.h"

#include <QRectF>

#include <cstdint>

class Canvas;
class InkBrush;
class Rng;

// Still water below `surfaceY`: everything painted above it is mirrored, broken up by ripples
// and sunk into the water's own colour with distance from the shore line.
struct WaterStyle {
    float surfaceY;
    Rgb colour;
    float clarity = 0.55f; // how much of the reflection shows right at the surface
    float ripple = 6.0f;   // px of sideways wobble in the reflection
    std::uint32_t seed = 1;
};

void reflect(Canvas& canvas, const WaterStyle& water);

// Long, faint, level brush lines on open water, as a painter suggests its surface.
void paintRipples(InkBrush& brush, QRectF area, int count, Rng& rng);
