#pragma once

#include "engine/ThemeChoice.h"

#include <QString>

// The windows' side of the theme and language choices. The base class touches no window.
class WindowAppearance {
public:
    virtual ~WindowAppearance() = default;
    // Gives every window but the rest overlays the chosen appearance.
    virtual void applyTheme(ThemeChoice) {}
    // Finds the settings window and gives it this title.
    virtual void retitleSettings(const QString& /*title*/) {}
};
