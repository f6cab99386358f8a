/*
 * Supplies the picker's wording by handing a Chinese and an English text, in that order, to
 * Language::s. Most functions are a single such pair; groupHeading() and displayTitle() first
 * decide whether a stored title has a translation at all, and spokenTileText() joins several
 * pieces into one sentence.
 */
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

QString noCatalogExplanation(const QString& folder, const Language& language)
{
    // The folder is put into both wordings before one is picked, so each of them needs its own %1.
    return language.s(
        QStringLiteral("这台电脑上没有自然景观目录，所以这里只有山水插画。把目录放进 %1 "
                       "就会有自然景观。也可以选一张自己的图片或一段视频，视频会静音循环播放。")
            .arg(folder),
        QStringLiteral("There is no aerial catalog on this computer, so only the ink landscapes "
                       "are here. Put a catalog in %1 to add aerial landscapes. You can also "
                       "choose a picture or video of your own; a video loops without sound.")
            .arg(folder));
}

QString chooseFileLabel(const Language& language)
{
    return language.s(QStringLiteral("选择图片或视频…"),
                      QStringLiteral("Choose a picture or video…"));
}

QString chooserTitle(const Language& language)
{
    return language.s(QStringLiteral("选择休息背景"), QStringLiteral("Choose a rest background"));
}

QString chooserFilterName(const Language& language)
{
    return language.s(QStringLiteral("图片和视频"), QStringLiteral("Pictures and videos"));
}

QString unusableFileNote(const Language& language)
{
    return language.s(QStringLiteral("这个文件不能用作背景。"),
                      QStringLiteral("That file can’t be used as a background."));
}

QString removeLabel(const QString& title, const Language& language)
{
    return language.s(QStringLiteral("移除“%1”").arg(title),
                      QStringLiteral("Remove %1").arg(title));
}

QString groupHeading(const QString& title, const Language& language)
{
    // The stored Chinese title serves as the key for the translation. It must match exactly, or
    // the heading is shown untranslated in both languages.
    if (title == QStringLiteral("山水插画"))
        return language.s(title, QStringLiteral("Ink landscapes"));
    if (title == yoursGroupTitle)
        return language.s(title, QStringLiteral("Yours"));
    return title;
}

QString displayTitle(const WallpaperItem& item, const Language& language)
{
    // A painting's name is looked up from its value, not from item.title. Among files only the one
    // title compared below is translated; aerials and videos keep theirs.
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
    // The pieces are joined in a fixed order, each bringing its own leading comma in the
    // language's punctuation. "Horizon", selected and without a mark, becomes "Horizon, selected"
    // in English; with neither, the title is spoken alone.
    QString spoken = title;
    if (selected)
        spoken += language.s(QStringLiteral("，已选中"), QStringLiteral(", selected"));
    if (mark)
        spoken +=
            language.s(QStringLiteral("，"), QStringLiteral(", ")) + cacheMarkText(*mark, language);
    return spoken;
}
