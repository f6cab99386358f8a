#pragma once

#include "Rgb.h"

#include <cstdint>
#include <vector>

class Canvas;

struct ToneStop {
    float y; // 0 top .. 1 bottom
    Rgb colour;
};

// The toned ground: a vertical wash through the stops, uneven as hand-laid colour is, a little
// darker towards the edges as old silk is.
void layGround(Canvas& canvas, const std::vector<ToneStop>& stops, std::uint32_t seed);

// Fine grain and a few fibres over the finished picture.
void addGrain(Canvas& canvas, float strength, std::uint32_t seed);
