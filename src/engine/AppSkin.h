#pragma once

#include <QObject>
#include <QString>

#include <array>

class SettingsStore;

namespace AppSkins {
Q_NAMESPACE
// The six colour skins, in the order of the settings swatches.
enum class AppSkin { ink, split, violet, teal, amber, moss };
Q_ENUM_NS(AppSkin)
} // namespace AppSkins

using AppSkins::AppSkin;

inline constexpr std::array<AppSkin, 6> allSkins{AppSkin::ink,  AppSkin::split, AppSkin::violet,
                                                 AppSkin::teal, AppSkin::amber, AppSkin::moss};

QString rawValue(AppSkin skin);

// "kovani.skin" holds the raw value; ink, the default, is stored by removing the key.
AppSkin storedSkin(const SettingsStore& store);
void storeSkin(AppSkin skin, SettingsStore& store);
