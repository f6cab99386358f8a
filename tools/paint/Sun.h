#pragma once

#include "Rgb.h"

#include <QPointF>

class Canvas;

// A low sun or moon seen through haze: a pale disc with a soft rim and a wide, faint glow.
void paintSun(Canvas& canvas, QPointF centre, float radius, Rgb colour, float opacity);
