/*
 * Turns the manifest in the system's aerial folder into wallpaper groups and a lookup of assets by
 * id. All reading happens once, in the constructor: load() decodes the manifest, keeps the
 * playable assets of one category, then sorts them into that category's subcategories. A manifest
 * that can't be read or decoded, or that lacks the category, leaves the catalog empty with no
 * error reported.
 */
#include "backgrounds/AerialCatalog.h"

#include "backgrounds/AerialManifest.h"
#include "backgrounds/AerialNames.h"
#include "engine/RegularFile.h"

#include <algorithm>

namespace {

const QLatin1String landscapeCategoryId("A33A55D9-EDEA-4596-A850-6C10B54FBBB5");

// The system's manifests are under 200 KB.
constexpr qint64 largestManifest = qint64{16} * 1024 * 1024;

// The id has to be fit for a file name, since thumbnailPath() builds one from it, and only web
// addresses pass: a file: URL is refused.
bool isPlayable(const AerialManifest::Asset& asset)
{
    if (!asset.video || !isSafeAerialId(asset.id))
        return false;
    const QString scheme = asset.video->scheme();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

// Stable, so entries with equal preferredOrder keep the manifest's order.
template <typename T>
void sortByPreferredOrder(QList<T>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const T& a, const T& b) { return a.preferredOrder < b.preferredOrder; });
}

} // namespace

AerialCatalog::AerialCatalog(const AerialPaths& paths)
    : m_thumbnailFolder(paths.thumbnailFolder())
    , m_read(true)
{
    load(paths.manifestFolder());
}

void AerialCatalog::load(const QString& manifestFolder)
{
    const std::optional<QByteArray> json =
        RegularFile::read(manifestFolder + QLatin1String("/entries.json"), largestManifest);
    if (!json)
        return;
    const std::optional<AerialManifest> manifest = AerialManifest::decode(*json);
    if (!manifest)
        return;
    const auto landscape =
        std::find_if(manifest->categories.cbegin(), manifest->categories.cend(),
                     [](const AerialManifest::Category& c) { return c.id == landscapeCategoryId; });
    if (landscape == manifest->categories.cend())
        return;

    const QHash<QString, QString> names = AerialNames::read(manifestFolder);
    // A key with no translation is shown as it stands.
    const auto displayName = [&names](const QString& key) { return names.value(key, key); };

    QHash<QString, QList<AerialManifest::Asset>> bySubcategory;
    for (const AerialManifest::Asset& asset : manifest->assets) {
        if (!asset.categories.contains(landscapeCategoryId) || asset.subcategories.isEmpty() ||
            !isPlayable(asset))
            continue;
        m_assets.insert(asset.id,
                        AerialAsset{asset.id, displayName(asset.localizedNameKey), *asset.video});
        // Only the first subcategory counts, so an asset listed under A and B appears under A
        // alone. If the category has no such subcategory, item() still finds the asset though no
        // group shows it.
        bySubcategory[asset.subcategories.first()].append(asset);
    }

    QList<AerialManifest::Subcategory> subcategories = landscape->subcategories;
    sortByPreferredOrder(subcategories);
    for (const AerialManifest::Subcategory& subcategory : subcategories) {
        QList<AerialManifest::Asset> assets = bySubcategory.value(subcategory.id);
        sortByPreferredOrder(assets);
        WallpaperGroup group{displayName(subcategory.localizedNameKey), {}};
        for (const AerialManifest::Asset& asset : assets) {
            // Reads back the stored asset, so that if an id occurs twice the title matches what
            // item() returns, the later entry's.
            const AerialAsset& taken = m_assets[asset.id];
            group.items.append({QLatin1String("aerial:") + taken.id, taken.title,
                                WallpaperSource::ofAerial(taken.id)});
        }
        if (!group.items.isEmpty())
            m_groups.append(std::move(group));
    }
}

std::optional<AerialAsset> AerialCatalog::item(const QString& id) const
{
    const auto found = m_assets.constFind(id);
    if (found == m_assets.cend())
        return std::nullopt;
    return *found;
}

// Builds the path without checking that the id is in the catalog or that the file exists. "abc"
// gives "abc.png" in the thumbnail folder; "../abc" gives an empty string because of its slash.
QString AerialCatalog::thumbnailPath(const QString& id) const
{
    if (!m_read || !isSafeAerialId(id))
        return {};
    return m_thumbnailFolder + QLatin1Char('/') + id + QLatin1String(".png");
}
