/*
 * Picks a side by comparing vertical centres, centres the panel on the icon, then clamps both
 * axes.
 */
#include "ui/menu/PanelPlacement.h"

#include <algorithm>

namespace {
constexpr int gap = 4;
}

QPoint panelPosition(const QRect& icon, const QSize& panel, const QRect& available)
{
    const bool above = icon.center().y() > available.center().y();
    int x = icon.center().x() - panel.width() / 2;
    int y = above ? icon.top() - gap - panel.height() : icon.bottom() + 1 + gap;
    // A panel wider than the area would put the upper bound below the lower, which std::clamp
    // forbids; std::max then pins it to the left edge.
    x = std::clamp(x, available.left(),
                   std::max(available.left(), available.right() + 1 - panel.width()));
    y = std::clamp(y, available.top(),
                   std::max(available.top(), available.bottom() + 1 - panel.height()));
    return {x, y};
}
