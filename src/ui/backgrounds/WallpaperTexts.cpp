#include "ui/backgrounds/WallpaperTexts.h"

#include "backgrounds/WallpaperItem.h"
#include "engine/Language.h"
#include "status/DisplayNames.h"

QString pickerExplanation(const Language& language)
{
    return language.s(
        QStringLiteral("自然景观选中后在后台缓存。没下完就先在线播放，下完后直接用本地"
                       "原片。地平线是静态 4K。山水插画是另外画的。"),
        QStringLiteral("A landscape is cached in the background after you choose it. "
                       "Until it finishes, it plays online. Horizon is a still 4K "
                       "picture. The ink landscapes are drawn separately."));
}

QString groupHeading(const QString& title, const Language& language)
{
    if (title == QStringLiteral("山水插画"))
        return language.s(title, QStringLiteral("Ink landscapes"));
    return title;
}

QString displayTitle(const WallpaperItem& item, const Language& language)
{
    switch (item.source.kind()) {
    case WallpaperSource::Kind::painting:
        return title(item.source.painting(), language);
    case WallpaperSource::Kind::file:
        if (item.title == QStringLiteral("地平线"))
            return language.s(item.title, QStringLiteral("Horizon"));
        return item.title;
    case WallpaperSource::Kind::aerial:
    case WallpaperSource::Kind::video:
        return item.title;
    }
    return item.title;
}

QString spokenTileText(const QString& title, bool selected, std::optional<AerialCacheMark> mark,
                       const Language& language)
{
    QString spoken = title;
    if (selected)
        spoken += language.s(QStringLiteral("，已选中"), QStringLiteral(", selected"));
    if (mark)
        spoken +=
            language.s(QStringLiteral("，"), QStringLiteral(", ")) + cacheMarkText(*mark, language);
    return spoken;
}
