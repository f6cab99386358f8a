// A stored wallpaper key, repaired and resolved over a small aerial catalog.
#include "FuzzSupport.h"
#include "backgrounds/AerialCatalog.h"
#include "backgrounds/WallpaperCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One asset whose category and subcategory ids match the entries under "categories"; change an id
// in both places or the asset refers to nothing.
const QByteArray manifest = R"({"assets": [{"id": "A1", "localizedNameKey": "N1",
    "preferredOrder": 0, "categories": ["A33A55D9-EDEA-4596-A850-6C10B54FBBB5"],
    "subcategories": ["S"], "url-4K-SDR-240FPS": "https://example.com/a.mov"}],
    "categories": [{"id": "A33A55D9-EDEA-4596-A850-6C10B54FBBB5",
    "subcategories": [{"id": "S", "localizedNameKey": "SN", "preferredOrder": 0}]}]})";

// Null until prepare() has run, then points at a static that outlives every input.
const WallpaperCatalog* catalog = nullptr;

} // namespace

void FuzzSupport::prepare()
{
    static QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data/Kovani/aerials/manifest"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/entries.json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(manifest);
    // Closed before the catalogs are made, so the manifest's bytes are out of QFile's buffer by
    // then.
    file.close();
    static const AerialCatalog aerials({home.path(), home.filePath(QStringLiteral("data"))});
    static const WallpaperCatalog wallpapers(aerials, home.filePath(QStringLiteral("none.heic")));
    catalog = &wallpapers;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Invalid UTF-8 becomes replacement characters, so any input yields a key; it is tried both
    // normalized and raw.
    const QString key = QString::fromUtf8(FuzzSupport::bytes(data, size));
    catalog->source(catalog->normalized(key));
    catalog->sourceOrDefault(key);
    return 0;
}
