#pragma once

#include <QPointF>

class InkBrush;
class Rng;

// A leafless tree, its limbs forking and ending in small hooked twigs ("crab claws"). When
// `snow` is given, the upper side of each heavier limb carries a line of snow.
void paintBareTree(InkBrush& brush, QPointF root, double height, double lean, Rng& rng,
                   InkBrush* snow = nullptr);
