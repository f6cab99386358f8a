/*
 * Builds the folders of the manifest and the thumbnails, preferring the home folder's store to the
 * data folder's. Each call looks at the disk again, and the two choices are independent, so the
 * manifest may come from one store and the thumbnails from the other. The fallback is returned
 * without checking that it exists.
 */
#include "backgrounds/AerialPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString systemStore(const QString& home, const QString& folder)
{
    return home + QLatin1String("/Library/Application Support/com.apple.wallpaper/aerials/") +
           folder;
}

QString providedStore(const QString& dataHome, const QString& folder)
{
    return dataHome + QLatin1String("/Kovani/aerials/") + folder;
}

} // namespace

AerialPaths AerialPaths::system()
{
    return {QDir::homePath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
}

QString AerialPaths::manifestFolder() const
{
    QString folder = systemStore(home, QStringLiteral("manifest"));
    if (QFileInfo(folder + QLatin1String("/entries.json")).isFile())
        return folder;
    return providedStore(dataHome, QStringLiteral("manifest"));
}

QString AerialPaths::thumbnailFolder() const
{
    QString folder = systemStore(home, QStringLiteral("thumbnails"));
    if (QFileInfo(folder).isDir())
        return folder;
    return providedStore(dataHome, QStringLiteral("thumbnails"));
}
