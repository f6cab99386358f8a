/*
 * Maps a wallpaper key to something that can be drawn, ending at the mist painting when the
 * catalog finds nothing.
 */
#include "backgrounds/WallpaperFill.h"

#include "backgrounds/WallpaperCatalog.h"

WallpaperSource WallpaperFill::sourceFor(const QString& key, const WallpaperCatalog& catalog)
{
    return catalog.sourceOrDefault(key).value_or(WallpaperSource::ofPainting(RestBackground::mist));
}

QString WallpaperFill::paintingResource(RestBackground painting)
{
    // "mist" becomes "Mist", giving ":/paintings/RestMist.jpg".
    QString name = rawValue(painting);
    name[0] = name[0].toUpper();
    return QLatin1String(":/paintings/Rest") + name + QLatin1String(".jpg");
}
