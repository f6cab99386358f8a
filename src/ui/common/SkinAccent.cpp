#include "ui/common/SkinAccent.h"

namespace {

struct SkinColours {
    float eyes[3];
    float stand[3];
};

// In the order of AppSkin.
constexpr SkinColours skinColours[] = {
    {{0.20f, 0.36f, 0.52f}, {0.32f, 0.42f, 0.50f}}, // ink
    {{0.12f, 0.55f, 0.52f}, {0.86f, 0.46f, 0.20f}}, // split
    {{0.48f, 0.30f, 0.86f}, {0.66f, 0.36f, 0.72f}}, // violet
    {{0.12f, 0.55f, 0.52f}, {0.18f, 0.50f, 0.40f}}, // teal
    {{0.86f, 0.50f, 0.22f}, {0.74f, 0.34f, 0.24f}}, // amber
    {{0.28f, 0.54f, 0.32f}, {0.46f, 0.50f, 0.22f}}, // moss
};
static_assert(std::size(skinColours) == allSkins.size());

} // namespace

QColor accent(AppSkin skin, ReminderKind kind)
{
    const SkinColours& colours = skinColours[int(skin)];
    const float* rgb = kind == ReminderKind::eyes ? colours.eyes : colours.stand;
    return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
}
