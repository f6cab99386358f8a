/*
 * Resolves stored background keys to sources and builds the picker's groups. A key's prefix
 * decides how its remainder is looked up: as a painting name, a path or an aerial id. normalized()
 * judges whether a key is still offered without asking whether its file exists; source() does ask,
 * and sourceOrDefault() and fullImage() build on its answer. The default key is settled first, in
 * the constructor, and serves as the fall-back from then on.
 */
#include "backgrounds/WallpaperCatalog.h"

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/ChosenBackgrounds.h"
#include "backgrounds/ImageStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QLatin1String paintingPrefix("builtin:");
const QLatin1String filePrefix("file:");
const QLatin1String aerialPrefix("aerial:");

// A relative path is refused because it would depend on the working directory; a folder is refused
// as well.
bool fileExists(const QString& path)
{
    return QDir::isAbsolutePath(path) && QFileInfo(path).isFile();
}

// The file name without its last extension.
QString pictureName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

QString WallpaperCatalog::horizonPicturePath()
{
    return QStringLiteral(
        "/System/Library/Desktop Pictures/.wallpapers/Sonoma Horizon/Sonoma Horizon.heic");
}

// buildGroups() runs in the initialiser list and reads m_aerials and m_horizonPath, so m_groups
// must stay declared after them. The aerial catalog is held by reference and has to outlive this
// object.
WallpaperCatalog::WallpaperCatalog(const AerialCatalog& aerials, const QString& horizonPath)
    : m_aerials(aerials)
    , m_horizonPath(horizonPath)
    , m_defaultKey(fileExists(horizonPath) ? filePrefix + horizonPath
                                           : paintingPrefix + rawValue(RestBackground::mist))
    , m_groups(buildGroups())
{}

QString WallpaperCatalog::normalized(const QString& key) const
{
    if (key.startsWith(aerialPrefix))
        return !m_aerials.isRead() || m_aerials.item(key.sliced(aerialPrefix.size()))
                   ? key
                   : m_defaultKey;
    // The name must match in full: "Sonoma.heic" gives way to the default, "Sonoma Horizon.heic"
    // stays. The key of a missing file stays too, and falls back only when it is resolved.
    if (key.startsWith(filePrefix)) {
        const QString path = key.sliced(filePrefix.size());
        if (pictureName(path) == QLatin1String("Sonoma") ||
            path.contains(QLatin1String("/Solid Colors/")) || isColorWallpaper(path))
            return m_defaultKey;
    }
    return key;
}

// Each step returns only on success; a key whose lookup fails runs on through the later tests and
// ends as nothing.
std::optional<WallpaperSource> WallpaperCatalog::source(const QString& key) const
{
    if (key.startsWith(paintingPrefix)) {
        if (const auto painting = restBackgroundFromRaw(key.sliced(paintingPrefix.size())))
            return WallpaperSource::ofPainting(*painting);
    }
    if (key.startsWith(filePrefix)) {
        const QString path = key.sliced(filePrefix.size());
        if (fileExists(path))
            return WallpaperSource::ofFile(path);
    }
    if (key.startsWith(aerialPrefix)) {
        const QString id = key.sliced(aerialPrefix.size());
        if (m_aerials.item(id))
            return WallpaperSource::ofAerial(id);
    }
    if (auto video = ChosenBackgrounds::video(key))
        return video;
    if (const auto painting = restBackgroundFromRaw(key))
        return WallpaperSource::ofPainting(*painting);
    return std::nullopt;
}

std::optional<WallpaperSource> WallpaperCatalog::sourceOrDefault(const QString& key) const
{
    if (auto resolved = source(key))
        return resolved;
    // The default key has just failed above, so a second lookup would only repeat that.
    if (key == m_defaultKey)
        return std::nullopt;
    return source(m_defaultKey);
}

QImage WallpaperCatalog::fullImage(const QString& key, ImageStore& images) const
{
    const std::optional<WallpaperSource> resolved = sourceOrDefault(key);
    if (!resolved || resolved->kind() != WallpaperSource::Kind::file)
        return {};
    return images.full(resolved->path());
}

// Asks the file system again, so the item can be absent while the default key, fixed earlier,
// still names the file.
std::optional<WallpaperItem> WallpaperCatalog::horizonItem() const
{
    if (!fileExists(m_horizonPath))
        return std::nullopt;
    return WallpaperItem{filePrefix + m_horizonPath, QStringLiteral("地平线"),
                         WallpaperSource::ofFile(m_horizonPath)};
}

// Compares case-sensitive beginnings of the file name. The space in "Mac " keeps a name such as
// "Macro" from matching.
bool WallpaperCatalog::isColorWallpaper(const QString& path)
{
    const QString name = pictureName(path);
    return name.startsWith(QLatin1String("iMac")) || name.startsWith(QLatin1String("Mac ")) ||
           name.startsWith(QLatin1String("Radial"));
}

QList<WallpaperGroup> WallpaperCatalog::buildGroups() const
{
    QList<WallpaperGroup> groups = m_aerials.groups();
    if (const std::optional<WallpaperItem> horizon = horizonItem()) {
        const QString sonoma = QStringLiteral("Sonoma");
        // The title decides whether the system's list already has the group. If so, the group
        // keeps its place and Horizon becomes its first item; otherwise a new group goes to the
        // front.
        const auto existing = std::find_if(
            groups.begin(), groups.end(), [&](const auto& group) { return group.title == sonoma; });
        if (existing != groups.end())
            existing->items.prepend(*horizon);
        else
            groups.prepend({sonoma, {*horizon}});
    }
    // Added without any file check, so the list has this group even when there are no aerials and
    // no Horizon picture.
    WallpaperGroup paintings{QStringLiteral("山水插画"), {}};
    for (RestBackground painting : allBackgrounds) {
        paintings.items.append({paintingPrefix + rawValue(painting), rawValue(painting),
                                WallpaperSource::ofPainting(painting)});
    }
    groups.append(std::move(paintings));
    return groups;
}
