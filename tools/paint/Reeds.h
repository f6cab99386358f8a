#pragma once

#include <QPointF>

class InkBrush;
class Rng;

// A clump of reeds standing at `base`, spread over `spread` px, bending with the wind
// (`wind` > 0 to the right). Their mirror image goes to `reflection` when given.
void paintReeds(InkBrush& brush, QPointF base, double spread, double height, double wind, int count,
                Rng& rng, InkBrush* reflection = nullptr);
