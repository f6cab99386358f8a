#include "engine/AppSkin.h"

#include "engine/SettingsStore.h"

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
    return {};
}

AppSkin storedSkin(const SettingsStore& store)
{
    const QString stored = store.value(skinKey).toString();
    for (AppSkin skin : allSkins) {
        if (rawValue(skin) == stored)
            return skin;
    }
    return AppSkin::ink;
}

void storeSkin(AppSkin skin, SettingsStore& store)
{
    if (skin == AppSkin::ink)
        store.remove(skinKey);
    else
        store.setValue(skinKey, rawValue(skin));
}
