#include "engine/ThemeChoice.h"

#include "engine/SettingsStore.h"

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
    return {};
}

ThemeChoice storedTheme(const SettingsStore& store)
{
    const QString stored = store.value(themeKey).toString();
    if (stored == rawValue(ThemeChoice::light))
        return ThemeChoice::light;
    if (stored == rawValue(ThemeChoice::dark))
        return ThemeChoice::dark;
    return ThemeChoice::system;
}

void storeTheme(ThemeChoice theme, SettingsStore& store)
{
    if (theme == ThemeChoice::system)
        store.remove(themeKey);
    else
        store.setValue(themeKey, rawValue(theme));
}
