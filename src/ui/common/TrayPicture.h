#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

// The tray icon's picture: the status symbol and, around it, a thin ring whose lit arc shows how
// much of the current countdown or rest is left, starting at the top and running clockwise.
// A tray icon is too small for the countdown's text; the ring carries it instead.
struct TrayPicture {
    QString symbol; // a symbol name, as the model's menuSymbol gives it
    QColor tint;    // light on dark panels, dark on light ones
    // The share left, 0…1; none draws no ring (paused, or both reminders off).
    std::optional<double> fraction;

    // A square picture of that many pixels a side (null for none).
    QImage render(int size) const;

    // Whether the two would look different at that size: another symbol or tint, or a ring
    // that comes or goes or whose arc ends on another step. Re-render only when this holds.
    bool looksDifferentFrom(const TrayPicture& other, int size) const;

    // The arc moves in steps of about a pixel of its length; a fraction lights 0…ringSteps of
    // them (none without a ring). Any part of a step left lights it, so the arc goes out only
    // when nothing is left.
    static int ringSteps(int size);
    static std::optional<int> ringStep(std::optional<double> fraction, int size);
};
