/*
 * Turns one item and the picker's state into the strings, colours and address its tile shows.
 * Texts and mark properties are worked out on each read from the item, the selection, the mark and
 * the picker's current language, so a language change needs only the changed signal. While the
 * picker has no language, titles fall back to the item's own text. Actions go the other way, as
 * the item's key handed back to the picker.
 */
#include "ui/backgrounds/WallpaperTile.h"

#include "ui/backgrounds/WallpaperPicker.h"
#include "ui/backgrounds/WallpaperTexts.h"
#include "ui/backgrounds/WallpaperThumbProvider.h"

WallpaperTile::WallpaperTile(WallpaperItem item, WallpaperPicker& picker, bool removable)
    : QObject(&picker)
    , m_item(std::move(item))
    , m_picker(picker)
    , m_removable(removable)
{}

QString WallpaperTile::title() const
{
    const Language* language = m_picker.language();
    return language ? displayTitle(m_item, *language) : m_item.title;
}

QString WallpaperTile::accessibilityText() const
{
    const Language* language = m_picker.language();
    return language ? spokenTileText(title(), m_selected, m_mark, *language) : title();
}

QUrl WallpaperTile::thumbnail() const
{
    return WallpaperThumbProvider::address(m_item.source);
}

QString WallpaperTile::markSymbol() const
{
    return m_mark ? cacheMarkSymbol(*m_mark) : QString();
}

QColor WallpaperTile::markColor() const
{
    return m_mark ? cacheMarkColor(*m_mark) : QColor();
}

QString WallpaperTile::markText() const
{
    const Language* language = m_picker.language();
    return m_mark && language ? cacheMarkText(*m_mark, *language) : QString();
}

QString WallpaperTile::removeLabel() const
{
    const Language* language = m_picker.language();
    // The leading :: picks the free function; the plain name would find this method, which takes
    // no arguments.
    return m_removable && language ? ::removeLabel(title(), *language) : QString();
}

void WallpaperTile::choose()
{
    m_picker.choose(m_item.key);
}

void WallpaperTile::remove()
{
    if (m_removable)
        m_picker.remove(m_item.key);
}

void WallpaperTile::update(bool selected, std::optional<AerialCacheMark> mark)
{
    // The optionals compare by presence as well as value, so gaining or losing a mark counts as a
    // change.
    if (selected == m_selected && mark == m_mark)
        return;
    m_selected = selected;
    m_mark = mark;
    emit changed();
}
