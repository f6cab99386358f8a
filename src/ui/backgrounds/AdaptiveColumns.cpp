/*
 * Works out how many equal columns fit a width and how wide each becomes.
 */
#include "ui/backgrounds/AdaptiveColumns.h"

#include <algorithm>
#include <cmath>

int AdaptiveColumns::count(double available) const
{
    // n columns have n - 1 gaps, so one spacing is added: (320 + 10) / (100 + 10) gives 3.
    const double fitting = std::floor((available + spacing) / (minimum + spacing));
    return std::max(1, int(fitting));
}

double AdaptiveColumns::width(double available) const
{
    const int columns = count(available);
    const double shared = (available - spacing * (columns - 1)) / columns;
    return std::clamp(shared, 0.0, maximum);
}
