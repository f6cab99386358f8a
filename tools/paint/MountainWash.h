#pragma once

class Canvas;
class Ridge;
struct RangeStyle;

// Washes one range of mountains below `ridge` onto the canvas.
void paintRange(Canvas& canvas, const Ridge& ridge, const RangeStyle& style);
