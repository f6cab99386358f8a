/*
 * Hands the theme to the shared Appearance, whose signal updates the bound views, and renames the
 * settings window by searching the application's windows.
 */
#include "ui/common/DesktopAppearance.h"

#include "ui/common/Appearance.h"

#include <QGuiApplication>
#include <QWindow>

void DesktopAppearance::applyTheme(ThemeChoice theme)
{
    Appearance::instance().setChoice(theme);
}

// The window is found by its identifier once tagged, and before that by either title.
void DesktopAppearance::retitleSettings(const QString& title)
{
    const QString identifier = QLatin1String(settingsIdentifier);
    for (QWindow* window : QGuiApplication::allWindows()) {
        const bool settings = window->objectName() == identifier ||
                              window->title() == QStringLiteral("岚舟设置") ||
                              window->title() == QStringLiteral("Kovani Settings");
        if (!settings)
            continue;
        // Tagging the window lets later calls find it whatever its title has become. The two
        // titles tested above must match the ones the window can open with, or the first call
        // misses it.
        window->setObjectName(identifier);
        window->setTitle(title);
    }
}
