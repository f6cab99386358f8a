#pragma once

#include "ui/backgrounds/AerialCacheMark.h"

#include <QString>

#include <optional>

class Language;
struct WallpaperItem;

// The background picker's words in the effective language. Aerial titles and the headings of
// aerial groups are the catalog's own and stay as they are.

// What the picker says above its groups.
QString pickerExplanation(const Language& language);
// The heading of a group: the painted landscapes' in the language, any other as the catalog has it.
QString groupHeading(const QString& title, const Language& language);
// The name under a tile: a painting's name, "Horizon" in the language, else the stored title.
QString displayTitle(const WallpaperItem& item, const Language& language);
// What a screen reader says for a tile: its name, whether it is chosen, and its mark.
QString spokenTileText(const QString& title, bool selected, std::optional<AerialCacheMark> mark,
                       const Language& language);
