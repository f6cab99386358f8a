#pragma once

#include <QObject>
#include <QString>

#include <array>

class SettingsStore;

namespace ThemeChoices {
Q_NAMESPACE
enum class ThemeChoice { system, light, dark };
Q_ENUM_NS(ThemeChoice)
} // namespace ThemeChoices

using ThemeChoices::ThemeChoice;

inline constexpr std::array<ThemeChoice, 3> allThemeChoices{ThemeChoice::system, ThemeChoice::light,
                                                            ThemeChoice::dark};

QString rawValue(ThemeChoice theme);

// "kovani.theme": "light" or "dark"; anything else is the system's appearance.
ThemeChoice storedTheme(const SettingsStore& store);
void storeTheme(ThemeChoice theme, SettingsStore& store);
