#pragma once

#include "engine/WindowAppearance.h"

// The theme and the settings window's title, applied to the application's windows. The rest
// overlays draw over their pictures and never follow the theme.
class DesktopAppearance final : public WindowAppearance {
public:
    void applyTheme(ThemeChoice theme) override;
    void retitleSettings(const QString& title) override;

    static constexpr const char* settingsIdentifier = "kovani-settings";
};
