// Loading the aerial catalog of the largest real manifest with its Chinese names table.
#include "AerialFixtures.h"
#include "backgrounds/AerialCatalog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace AerialFixtures;

int main()
{
    const QString fixtures = sharedFixtures();
    if (fixtures.isEmpty()) {
        std::puts("catalog_load_ms: skipped, the shared fixtures are not on this machine");
        return 0;
    }
    QFile entries(fixtures + QStringLiteral("/aerials/tahoe-2025/entries.json"));
    QFile names(fixtures + QStringLiteral("/aerials/tahoe-2025/zh-CN.json"));
    if (!entries.open(QIODevice::ReadOnly) || !names.open(QIODevice::ReadOnly)) {
        std::puts("catalog_load_ms: skipped, the Tahoe manifest is not readable");
        return 0;
    }
    QTemporaryDir home;
    const QString folder = manifestFolder(home.path());
    writeManifest(folder, entries.readAll());
    writeNamesTable(folder, namesTableFromJson(names.readAll()));
    const AerialPaths paths{home.path(), home.filePath(QStringLiteral("data"))};

    constexpr int runs = 21;
    std::vector<double> milliseconds;
    qsizetype groups = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const AerialCatalog catalog(paths);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        groups = catalog.groups().size();
    }
    std::nth_element(milliseconds.begin(), milliseconds.begin() + runs / 2, milliseconds.end());
    std::printf("catalog_load_ms: %.2f ms\n", milliseconds[runs / 2]);
    return groups == 19 ? 0 : 1;
}
