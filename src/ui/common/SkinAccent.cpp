/*
 * Looks up a skin's two reminder colours in a constant table and returns the one for the given
 * kind.
 */
#include "ui/common/SkinAccent.h"

#include <array>

namespace {

struct SkinColours {
    std::array<float, 3> eyes;
    std::array<float, 3> stand;
};

// In the order of AppSkin.
constexpr std::array skinColours{
    SkinColours{{0.20f, 0.36f, 0.52f}, {0.32f, 0.42f, 0.50f}}, // ink
    SkinColours{{0.12f, 0.55f, 0.52f}, {0.86f, 0.46f, 0.20f}}, // split
    SkinColours{{0.48f, 0.30f, 0.86f}, {0.66f, 0.36f, 0.72f}}, // violet
    SkinColours{{0.12f, 0.55f, 0.52f}, {0.18f, 0.50f, 0.40f}}, // teal
    SkinColours{{0.86f, 0.50f, 0.22f}, {0.74f, 0.34f, 0.24f}}, // amber
    SkinColours{{0.28f, 0.54f, 0.32f}, {0.46f, 0.50f, 0.22f}}, // moss
};
// Stops a skin added without its row, but compares counts only: the order must be kept by hand.
static_assert(skinColours.size() == allSkins.size());

} // namespace

QColor accent(AppSkin skin, ReminderKind kind)
{
    // The enum's value is the row index; `at` throws when it lies beyond the table.
    const SkinColours& colours = skinColours.at(int(skin));
    const std::array<float, 3>& rgb = kind == ReminderKind::eyes ? colours.eyes : colours.stand;
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}
