#pragma once

class InkBrush;
class Ridge;
class Rng;

// Distant trees as upright dabs along a ridge, between columns `fromX` and `toX`.
void dotRidgeTrees(InkBrush& brush, const Ridge& ridge, int fromX, int toX, double size,
                   double spacing, Rng& rng);

// Moss dots: small dark horizontal dabs in clusters just below a ridge, between `fromX` and `toX`.
void dotMoss(InkBrush& brush, const Ridge& ridge, int fromX, int toX, int clusters, Rng& rng);

// A few far birds: each a tiny pair of wing strokes.
void paintBirds(InkBrush& brush, double x, double y, int count, double size, Rng& rng);
