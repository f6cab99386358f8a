/*
 * Keeps the theme choice in the settings by name, with the system theme standing for no entry.
 */
#include "engine/ThemeChoice.h"

#include "engine/StoredChoice.h"

namespace {
const QString themeKey = QStringLiteral("kovani.theme");
}

QString rawValue(ThemeChoice theme)
{
    switch (theme) {
    case ThemeChoice::system:
        return QStringLiteral("system");
    case ThemeChoice::light:
        return QStringLiteral("light");
    case ThemeChoice::dark:
        return QStringLiteral("dark");
    }
    // Reached only by a value outside the enum, since the switch has no default case.
    return {};
}

ThemeChoice storedTheme(const SettingsStore& store)
{
    return storedChoice(store, themeKey, allThemeChoices, ThemeChoice::system);
}

void storeTheme(ThemeChoice theme, SettingsStore& store)
{
    // Choosing system removes the key, so storedTheme() falls back to system.
    storeChoice(store, themeKey, theme, ThemeChoice::system);
}
