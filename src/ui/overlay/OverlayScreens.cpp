/*
 * Sorts a copy of the given list by position: screens at (1920,0), (0,1080) and (0,0) come back as
 * (0,0), (0,1080), (1920,0).
 */
#include "ui/overlay/OverlayScreens.h"

#include <algorithm>

QList<OverlayScreen> OverlayScreens::ordered(QList<OverlayScreen> screens)
{
    std::stable_sort(screens.begin(), screens.end(),
                     [](const OverlayScreen& a, const OverlayScreen& b) {
                         if (a.geometry.x() != b.geometry.x())
                             return a.geometry.x() < b.geometry.x();
                         return a.geometry.y() < b.geometry.y();
                     });
    return screens;
}
