#pragma once

#include "ui/backgrounds/AerialCacheMark.h"

#include <QString>

#include <optional>

class Language;
struct WallpaperItem;

// The background picker's words in the effective language. Aerial titles and the headings of
// aerial groups are the catalog's own and stay as they are.

// The title of the group of the user's own files.
inline const QString yoursGroupTitle = QStringLiteral("我的");

// What the picker says above its groups: with an aerial catalog, how aerials are cached; without
// one, what is there and the folder (as the user would write it) where a catalog is read from.
QString pickerExplanation(const Language& language);
QString noCatalogExplanation(const QString& folder, const Language& language);
// The button that opens the file chooser, the chooser's title and the name of its filter.
QString chooseFileLabel(const Language& language);
QString chooserTitle(const Language& language);
QString chooserFilterName(const Language& language);
// Said when the chosen file cannot be a background.
QString unusableFileNote(const Language& language);
// The button that takes one of the user's files off the list.
QString removeLabel(const QString& title, const Language& language);
// The heading of a group: the painted landscapes' in the language, any other as the catalog has it.
QString groupHeading(const QString& title, const Language& language);
// The name under a tile: a painting's name, "Horizon" in the language, else the stored title.
QString displayTitle(const WallpaperItem& item, const Language& language);
// What a screen reader says for a tile: its name, whether it is chosen, and its mark.
QString spokenTileText(const QString& title, bool selected, std::optional<AerialCacheMark> mark,
                       const Language& language);
