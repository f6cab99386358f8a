/*
 * Keeps a group's raw title and translates it on each read, falling back to the raw title while
 * the picker has no language.
 */
#include "ui/backgrounds/WallpaperTileGroup.h"

#include "ui/backgrounds/WallpaperPicker.h"
#include "ui/backgrounds/WallpaperTexts.h"

WallpaperTileGroup::WallpaperTileGroup(QString title, QList<WallpaperTile*> tiles,
                                       WallpaperPicker& picker)
    : QObject(&picker)
    , m_title(std::move(title))
    , m_picker(picker)
    , m_tiles(std::move(tiles))
{}

QString WallpaperTileGroup::title() const
{
    const Language* language = m_picker.language();
    return language ? groupHeading(m_title, *language) : m_title;
}

QQmlListProperty<WallpaperTile> WallpaperTileGroup::tileList()
{
    // The property points at m_tiles itself, so it is usable only while this group lives.
    return {this, &m_tiles};
}
