/*
 * Maps each skin to the name it is stored under, and reads and writes the chosen one through the
 * shared stored-choice helpers, with ink as the default on both sides.
 */
#include "engine/AppSkin.h"

#include "engine/StoredChoice.h"

namespace {
const QString skinKey = QStringLiteral("kovani.skin");
}

QString rawValue(AppSkin skin)
{
    switch (skin) {
    case AppSkin::ink:
        return QStringLiteral("ink");
    case AppSkin::split:
        return QStringLiteral("split");
    case AppSkin::violet:
        return QStringLiteral("violet");
    case AppSkin::teal:
        return QStringLiteral("teal");
    case AppSkin::amber:
        return QStringLiteral("amber");
    case AppSkin::moss:
        return QStringLiteral("moss");
    }
    // Reached only by a value outside the enumeration, which gives a null string.
    return {};
}

AppSkin storedSkin(const SettingsStore& store)
{
    return storedChoice(store, skinKey, allSkins, AppSkin::ink);
}

void storeSkin(AppSkin skin, SettingsStore& store)
{
    storeChoice(store, skinKey, skin, AppSkin::ink);
}
