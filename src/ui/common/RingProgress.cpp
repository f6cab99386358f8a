/*
 * Turns time left into a fraction from 0 to 1: 15 of 60 gives 0.25, and 70 of 60 gives 1.
 */
#include "ui/common/RingProgress.h"

#include <algorithm>
#include <cmath>

double ringProgress(double remaining, double length)
{
    // Written as a negation so that NaN is turned away too.
    if (!(length > 0))
        return 0;
    const double fraction = remaining / length;
    if (!std::isfinite(fraction) || fraction < 0)
        return 0;
    return std::min(fraction, 1.0);
}
