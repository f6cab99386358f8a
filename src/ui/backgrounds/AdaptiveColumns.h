#pragma once

// A grid of as many equal columns as fit a width, each between a smallest and a largest width,
// a fixed spacing apart; what the largest width leaves over stays at the trailing end.
struct AdaptiveColumns {
    double minimum = 0;
    double maximum = 0;
    double spacing = 0;

    // At least one column, even where not even one of the smallest width fits.
    int count(double available) const;
    double width(double available) const;
};
