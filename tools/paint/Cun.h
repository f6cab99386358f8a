#pragma once

class InkBrush;
class Ridge;
class Rng;

// Texture strokes (cun) that model a range's slopes: long, slightly wavy strokes running down
// the flanks from just below the ridge line.
struct CunStyle {
    int count;
    double length; // px, the longest strokes; the shortest are a third of it
    double width;  // px at the start of a stroke
    double reach;  // px below the ridge where strokes may still begin
    double load;
    double dryness; // 0: wet strokes, 1: very dry
};

void paintCun(InkBrush& brush, const Ridge& ridge, int fromX, int toX, const CunStyle& style,
              Rng& rng);

// The outline of a near ridge, laid as a run of dry strokes with small gaps between them.
void paintRidgeOutline(InkBrush& brush, const Ridge& ridge, int fromX, int toX, double width,
                       double load, Rng& rng);
