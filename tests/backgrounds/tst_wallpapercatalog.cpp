/*
 * Checks how wallpaper key strings resolve to sources, which stale keys are replaced, how the
 * catalog groups its items and what is drawn when a key leads nowhere. For each row, init makes a
 * fresh temporary home with one aerial in it; a test adds the files it needs and then builds a
 * WallpaperCatalog over m_aerials. Table rows are stated before that home exists, so they carry
 * %HOME% and %HORIZON%, which expand fills in when the test body runs. The later tests put the
 * catalog behind an AppModel through CatalogWallpaperKeys, or reach it through Backgrounds, which
 * receives its aerials after construction.
 */
#include "AerialFixtures.h"
#include "TestClips.h"
#include "WallpaperLists.h"
#include "backgrounds/AerialCatalog.h"
#include "backgrounds/Backgrounds.h"
#include "backgrounds/CatalogWallpaperKeys.h"
#include "backgrounds/ChosenBackgrounds.h"
#include "backgrounds/ImageStore.h"
#include "backgrounds/WallpaperCatalog.h"
#include "backgrounds/WallpaperFill.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace AerialFixtures;

namespace {

// A source written as text, so that tables can state it: "painting:river", "file:/a/b.png",
// "aerial:id", or "" for nothing.
QString describe(const std::optional<WallpaperSource>& source)
{
    // No source becomes a null QString, which compares equal to the "" that tables use for
    // nothing.
    if (!source)
        return {};
    switch (source->kind()) {
    case WallpaperSource::Kind::painting:
        return "painting:" + rawValue(source->painting());
    case WallpaperSource::Kind::file:
        return "file:" + source->path();
    case WallpaperSource::Kind::aerial:
        return "aerial:" + source->aerialId();
    case WallpaperSource::Kind::video:
        return "video:" + source->path();
    }
    // Reached only for a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new kind is not handled.
    return {};
}

// Gives the same moment on each call, so that a model built here does not depend on when the test
// runs.
class FixedClock final : public Clock {
public:
    double now() const override { return 1.7e9; }
};

} // namespace

class WallpaperCatalogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and again before each row of its table. A slot
    // ending in _data is not a test: it fills the table for the slot of the same name, and it runs
    // before init does.
    void init();
    void source_data();
    void source();
    void normalized_data();
    void normalized();
    void defaultKeyFollowsHorizon();
    void groups_data();
    void groups();
    void fillFallsBack_data();
    void fillFallsBack();
    void fillAfterHorizonRemoved();
    void fullImageOfFallback();
    void paintingResources();
    void modelRepairsStoredKeys_data();
    void modelRepairsStoredKeys();
    void modelLoadsChosenBackgrounds_data();
    void modelLoadsChosenBackgrounds();
    void choosingFiles_data();
    void choosingFiles();
    void chosenListIsBounded();
    void aerialKeysStandUntilTheCatalogIsRead();
    void aerialsAreReadWithoutHoldingUpTheCaller();

private:
    // Aerials "alp1" (group "Alps") and, when asked, "son1" in a group titled "Sonoma".
    void writeAerials(bool withSonomaGroup);
    void writeHorizon();
    // A picture, a video (its first bytes an MP4's), a folder and a link to a device.
    void writeOwnFiles();
    // Only names the place: the file exists once writeHorizon has run, and tests use the path
    // without it to get a catalog that has no Horizon picture.
    QString horizonPath() const { return m_home->filePath("Pictures/Sonoma Horizon.heic"); }
    QString expand(QString text) const;

    // Replaced in init, which deletes the previous directory with all it holds, so files of one
    // row never reach the next.
    std::unique_ptr<QTemporaryDir> m_home;
    // writeAerials replaces this object, so a test that wants other aerials must call it before
    // building a catalog from *m_aerials.
    std::unique_ptr<AerialCatalog> m_aerials;
};

void WallpaperCatalogTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The plain set, "Alps" alone. The rows of groups() that ask for a Sonoma group write the
    // aerials a second time.
    writeAerials(false);
}

// Writes the manifest to disk first and only then builds the AerialCatalog over that home, so that
// the file is there to be read. Calling it again writes the manifest anew and drops the earlier
// catalog object.
void WallpaperCatalogTest::writeAerials(bool withSonomaGroup)
{
    // The "A" in the asset's list is the id of the subcategory below, and that is what places alp1
    // in "Alps". son1 is tied to "Sonoma" through "S" in the same way.
    QJsonArray assets{asset("alp1", "Alp", 0, {"A"})};
    QJsonArray subcategories{subcategory("A", "Alps", 0)};
    if (withSonomaGroup) {
        assets.append(asset("son1", "Son", 0, {"S"}));
        subcategories.append(subcategory("S", "Sonoma", 1));
    }
    writeManifest(manifestFolder(m_home->path()),
                  manifest(assets, {category(landscapeId, subcategories)}));
    m_aerials = std::make_unique<AerialCatalog>(AerialPaths{m_home->path(), m_home->path()});
}

void WallpaperCatalogTest::writeHorizon()
{
    QDir().mkpath(m_home->filePath("Pictures"));
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The format is named because the path ends in .heic: left to itself, QImage would choose the
    // writer by that suffix. The content is therefore a PNG, which fullImageOfFallback still loads
    // through the ImageStore at its size of 64 by 36.
    QVERIFY(picture.save(horizonPath(), "PNG"));
}

// Takes its text by value because replace works in place. With a home of /tmp/x,
// "file:%HOME%/own/photo.png" becomes "file:/tmp/x/own/photo.png"; text without a placeholder
// comes back unchanged.
QString WallpaperCatalogTest::expand(QString text) const
{
    return text.replace("%HORIZON%", horizonPath()).replace("%HOME%", m_home->path());
}

void WallpaperCatalogTest::source_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");

    QTest::newRow("painting") << "builtin:river"
                              << "painting:river";
    // A painting's name without any prefix is accepted too, and gives the same source as the
    // prefixed key.
    QTest::newRow("bare painting") << "river"
                                   << "painting:river";
    QTest::newRow("bare mist") << "mist"
                               << "painting:mist";
    QTest::newRow("unknown painting") << "builtin:ocean"
                                      << "";
    QTest::newRow("unknown bare name") << "ocean"
                                       << "";
    QTest::newRow("prefix is case-sensitive") << "Builtin:river"
                                              << "";
    // The text after the prefix must match exactly: " river" with its leading space is not a
    // painting.
    QTest::newRow("remainder is not trimmed") << "builtin: river"
                                              << "";
    QTest::newRow("existing file") << "file:%HORIZON%"
                                   << "file:%HORIZON%";
    QTest::newRow("missing file") << "file:%HOME%/none.png"
                                  << "";
    // The picture does exist at this path below the temporary home, but the key names it
    // relatively and so resolves to nothing.
    QTest::newRow("relative path") << "file:Pictures/Sonoma Horizon.heic"
                                   << "";
    QTest::newRow("known aerial") << "aerial:alp1"
                                  << "aerial:alp1";
    QTest::newRow("unknown aerial") << "aerial:gone"
                                    << "";
    // The prefix settles the kind: "river" is looked up among the aerials here and not among the
    // paintings.
    QTest::newRow("painting name after another prefix") << "aerial:river"
                                                        << "";
    QTest::newRow("video") << "video:%HOME%/own/clip.mp4"
                           << "video:%HOME%/own/clip.mp4";
    QTest::newRow("missing video") << "video:%HOME%/own/gone.mp4"
                                   << "";
    // The file exists and is readable, but it is a PNG, and the video kind asks for a video.
    QTest::newRow("picture under the video kind") << "video:%HOME%/own/photo.png"
                                                  << "";
    // The name ends in .mp4 but leads to /dev/zero, which yields bytes without end, so a key for
    // it must give no source.
    QTest::newRow("video linked to a device") << "video:%HOME%/own/device.mp4"
                                              << "";
    QTest::newRow("relative video") << "video:own/clip.mp4"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void WallpaperCatalogTest::source()
{
    QFETCH(QString, key);
    QFETCH(QString, source);
    writeHorizon();
    writeOwnFiles();
    // The catalog's own Horizon path is one that is never written. The "existing file" row
    // therefore passes because the file is found on disk, not because the catalog knows it as its
    // Horizon picture.
    const WallpaperCatalog catalog(*m_aerials, m_home->filePath("elsewhere.heic"));

    // source() gives nothing for a key it can't resolve; falling back to a default is left to
    // sourceOrDefault and WallpaperFill::sourceFor.
    QCOMPARE(describe(catalog.source(expand(key))), expand(source));
}

// "kept" says whether normalized returns the key as it was. The keys replaced are aerials absent
// from the catalog and pictures with certain names; other keys that can't be resolved stay.
void WallpaperCatalogTest::normalized_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");

    const QString pictures = QStringLiteral("file:/System/Library/Desktop Pictures/");
    QTest::newRow("known aerial") << "aerial:alp1" << true;
    QTest::newRow("removed aerial") << "aerial:gone" << false;
    QTest::newRow("Sonoma picture") << pictures + "Sonoma.heic" << false;
    // The Horizon picture's real path is kept, whereas Sonoma.heic in the row above is replaced.
    QTest::newRow("Horizon picture") << "file:" + WallpaperCatalog::horizonPicturePath() << true;
    QTest::newRow("solid colour") << pictures + "Solid Colors/Stone.png" << false;
    QTest::newRow("iMac") << pictures + "iMac Blue.heic" << false;
    // The pair of rows here pins the space: "Mac Pro Dark" begins with "Mac " and is replaced,
    // "MacBook Wave" does not and is kept.
    QTest::newRow("Mac and a space") << pictures + "Mac Pro Dark.heic" << false;
    QTest::newRow("Mac without a space") << pictures + "MacBook Wave.heic" << true;
    QTest::newRow("Radial") << pictures + "Radial Sky.heic" << false;
    // A file that can't be found keeps its key. Drawing falls back for the moment, and the stored
    // choice survives.
    QTest::newRow("missing file") << "file:/nowhere/Holiday.jpg" << true;
    QTest::newRow("unknown painting") << "builtin:ocean" << true;
    QTest::newRow("painting") << "builtin:dusk" << true;
    QTest::newRow("bare name") << "snow" << true;
    QTest::newRow("anything else") << "whatever" << true;
}

void WallpaperCatalogTest::normalized()
{
    QFETCH(QString, key);
    QFETCH(bool, kept);
    // writeHorizon is not called, so the default is the mist painting, and that is what each
    // replaced key must become.
    const WallpaperCatalog catalog(*m_aerials, horizonPath());

    QCOMPARE(catalog.normalized(key), kept ? key : QStringLiteral("builtin:mist"));
}

void WallpaperCatalogTest::defaultKeyFollowsHorizon()
{
    // Built while the picture is absent, so there is no Horizon item and the default is a
    // painting.
    const WallpaperCatalog without(*m_aerials, horizonPath());
    QCOMPARE(without.defaultKey(), QStringLiteral("builtin:mist"));
    QVERIFY(!without.horizonItem());

    writeHorizon();
    // A second catalog is built after the picture is written. An existing one is no guide here,
    // since its default key can outlast the file, as fillAfterHorizonRemoved shows.
    const WallpaperCatalog with(*m_aerials, horizonPath());
    QCOMPARE(with.defaultKey(), "file:" + horizonPath());
    QCOMPARE(with.normalized("aerial:gone"), "file:" + horizonPath());
    // The braced item is wrapped in parentheses because the preprocessor would otherwise split the
    // macro's arguments at its commas.
    QCOMPARE(with.horizonItem(), (WallpaperItem{"file:" + horizonPath(), "地平线",
                                                WallpaperSource::ofFile(horizonPath())}));
}

void WallpaperCatalogTest::groups_data()
{
    QTest::addColumn<bool>("aerials");
    QTest::addColumn<bool>("sonomaGroup");
    QTest::addColumn<bool>("horizon");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("sonomaKeys");

    const QString paintings = QStringLiteral("山水插画");
    QTest::newRow("paintings only")
        << false << false << false << QStringList{paintings} << QStringList();
    // With a Horizon picture and no aerial group called "Sonoma", a group of that name is made for
    // it and placed first.
    QTest::newRow("Horizon alone") << false << false << true << QStringList{"Sonoma", paintings}
                                   << QStringList{"file:%HORIZON%"};
    QTest::newRow("new Sonoma group")
        << true << false << true << QStringList{"Sonoma", "Alps", paintings}
        << QStringList{"file:%HORIZON%"};
    // Here the aerials already have a "Sonoma" group: it keeps its place after "Alps", and the
    // Horizon picture goes in ahead of its aerials rather than into a second group of the same
    // title.
    QTest::newRow("existing Sonoma group")
        << true << true << true << QStringList{"Alps", "Sonoma", paintings}
        << QStringList{"file:%HORIZON%", "aerial:son1"};
    QTest::newRow("no Horizon") << true << true << false << QStringList{"Alps", "Sonoma", paintings}
                                << QStringList{"aerial:son1"};
}

void WallpaperCatalogTest::groups()
{
    QFETCH(bool, aerials);
    QFETCH(bool, sonomaGroup);
    QFETCH(bool, horizon);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, sonomaKeys);
    // Without aerials the catalog is built over a folder that was never created. It must replace
    // the one from init, which already holds alp1.
    if (aerials)
        writeAerials(sonomaGroup);
    else
        m_aerials = std::make_unique<AerialCatalog>(AerialPaths{m_home->filePath("empty"), {}});
    if (horizon)
        writeHorizon();

    const WallpaperCatalog catalog(*m_aerials, horizonPath());

    // The leading :: is needed because the fetched column named titles hides the fixture function
    // of that name.
    QCOMPARE(::titles(catalog.groups()), titles);
    // The paintings close the list in every row, whatever aerials or Horizon picture come before
    // them.
    const WallpaperGroup& last = catalog.groups().last();
    QCOMPARE(last.items,
             (QList<WallpaperItem>{
                 {"builtin:mist", "mist", WallpaperSource::ofPainting(RestBackground::mist)},
                 {"builtin:river", "river", WallpaperSource::ofPainting(RestBackground::river)},
                 {"builtin:snow", "snow", WallpaperSource::ofPainting(RestBackground::snow)},
                 {"builtin:dusk", "dusk", WallpaperSource::ofPainting(RestBackground::dusk)}}));
    // indexOf gives -1 for the row without a Sonoma group, and the check is skipped. Otherwise the
    // index also fits catalog.groups(), because the titles were found equal above and a failed
    // QCOMPARE would have returned.
    const qsizetype sonoma = titles.indexOf("Sonoma");
    if (sonoma >= 0) {
        QStringList expected;
        for (const QString& key : sonomaKeys)
            expected.append(expand(key));
        QCOMPARE(keys(catalog.groups()[sonoma]), expected);
    }
}

void WallpaperCatalogTest::fillFallsBack_data()
{
    QTest::addColumn<bool>("horizon");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");

    QTest::newRow("painting") << true << "builtin:snow"
                              << "painting:snow";
    QTest::newRow("aerial") << true << "aerial:alp1"
                            << "aerial:alp1";
    QTest::newRow("unknown key, Horizon default") << true << "aerial:gone"
                                                  << "file:%HORIZON%";
    // normalized keeps an unknown painting's key, so it is the fill that has to put the default in
    // its place.
    QTest::newRow("unknown painting, Horizon default") << true << "builtin:x"
                                                       << "file:%HORIZON%";
    // With neither the file nor a Horizon picture, the default itself is the mist painting.
    QTest::newRow("unknown key, mist default") << false << "file:/nowhere.png"
                                               << "painting:mist";
    QTest::newRow("default key") << false << "builtin:mist"
                                 << "painting:mist";
    // What a build that knows fewer kinds does with a key of a later one.
    QTest::newRow("kind this build does not know") << true << "slideshow:/a/b"
                                                   << "file:%HORIZON%";
}

void WallpaperCatalogTest::fillFallsBack()
{
    QFETCH(bool, horizon);
    QFETCH(QString, key);
    QFETCH(QString, source);
    if (horizon)
        writeHorizon();
    const WallpaperCatalog catalog(*m_aerials, horizonPath());

    QCOMPARE(describe(WallpaperFill::sourceFor(key, catalog)), expand(source));
}

void WallpaperCatalogTest::fillAfterHorizonRemoved()
{
    writeHorizon();
    // Built while the picture is still there, so its default key names the picture; the file is
    // removed only afterwards.
    const WallpaperCatalog catalog(*m_aerials, horizonPath());
    QVERIFY(QFile::remove(horizonPath()));

    // The default key still names the missing file, so sourceOrDefault finds nothing for the key
    // or for the default. WallpaperFill adds a last step, the mist painting, so there is something
    // to draw even then. A key that resolves by itself, such as builtin:river, is not affected.
    QCOMPARE(catalog.defaultKey(), "file:" + horizonPath());
    QVERIFY(!catalog.sourceOrDefault(catalog.defaultKey()));
    QCOMPARE(describe(WallpaperFill::sourceFor("aerial:gone", catalog)), "painting:mist");
    QCOMPARE(describe(WallpaperFill::sourceFor(catalog.defaultKey(), catalog)), "painting:mist");
    QCOMPARE(describe(WallpaperFill::sourceFor("builtin:river", catalog)), "painting:river");
    // Unlike the default key, the item offered in the list follows the disk: it is gone as soon as
    // the file is.
    QVERIFY(!catalog.horizonItem());
}

void WallpaperCatalogTest::fullImageOfFallback()
{
    writeHorizon();
    const WallpaperCatalog catalog(*m_aerials, horizonPath());
    ImageStore store;
    // The spy must be connected before the first request, or the signal that ends the loading
    // could be missed.
    QSignalSpy ready(&store, &ImageStore::fullReady);

    // A painting gives no image here and starts no loading in the store.
    QVERIFY(catalog.fullImage("builtin:river", store).isNull());
    // The unknown aerial falls back to the Horizon picture. The first request returns a null image
    // and starts the loading; fullReady then names the path that can be asked for again.
    QVERIFY(catalog.fullImage("aerial:gone", store).isNull());
    QVERIFY(ready.wait());
    QCOMPARE(ready.first().at(0).toString(), horizonPath());
    // Both keys lead to the same file and are now answered at once from the store.
    QCOMPARE(catalog.fullImage("aerial:gone", store).size(), QSize(64, 36));
    QCOMPARE(catalog.fullImage(catalog.defaultKey(), store).size(), QSize(64, 36));
    QVERIFY(catalog.fullImage("aerial:alp1", store).isNull());
    // One signal in all: the repeated requests did not load the file again, and neither the
    // painting nor the aerial caused a load.
    QCOMPARE(ready.count(), 1);
}

void WallpaperCatalogTest::paintingResources()
{
    QStringList resources;
    for (RestBackground painting : allBackgrounds)
        resources.append(WallpaperFill::paintingResource(painting));
    // The order is that of allBackgrounds, so this also fails when a painting is added or moved.
    QCOMPARE(resources, QStringList({":/paintings/RestMist.jpg", ":/paintings/RestRiver.jpg",
                                     ":/paintings/RestSnow.jpg", ":/paintings/RestDusk.jpg"}));
}

void WallpaperCatalogTest::modelRepairsStoredKeys_data()
{
    QTest::addColumn<QJsonObject>("snapshot");
    QTest::addColumn<QString>("key");

    QTest::newRow("removed aerial")
        << QJsonObject{{"wallpaperKey", "aerial:gone"}} << "file:%HORIZON%";
    QTest::newRow("known aerial") << QJsonObject{{"wallpaperKey", "aerial:alp1"}} << "aerial:alp1";
    // The file name alone decides: the picture lies in /p and not in the system's folder, and is
    // replaced all the same.
    QTest::newRow("colour picture")
        << QJsonObject{{"wallpaperKey", "file:/p/iMac Green.heic"}} << "file:%HORIZON%";
    // A snapshot with only the "background" field is not turned into builtin:mist; the model takes
    // the catalog's default, as it does when nothing is stored.
    QTest::newRow("older mist") << QJsonObject{{"background", "mist"}} << "file:%HORIZON%";
    QTest::newRow("nothing stored") << QJsonObject() << "file:%HORIZON%";
}

void WallpaperCatalogTest::modelRepairsStoredKeys()
{
    QFETCH(QJsonObject, snapshot);
    QFETCH(QString, key);
    writeHorizon();
    const WallpaperCatalog catalog(*m_aerials, horizonPath());
    CatalogWallpaperKeys wallpaperKeys(catalog);
    FixedClock clock;
    JsonSettingsStore store(m_home->filePath("Kovani.json"));
    // For an empty snapshot the setting is left out altogether, which is the state of a first
    // start.
    if (!snapshot.isEmpty())
        store.setValue("kovani.snapshot", snapshot);

    // The services are plain pointers to locals. The model is declared after them and so is
    // destroyed before them. It reads its stored key while being built, which is why the store is
    // filled first.
    EngineServices services;
    services.clock = &clock;
    services.store = &store;
    services.wallpaperKeys = &wallpaperKeys;
    const AppModel model(services);

    QCOMPARE(model.wallpaperKey(), expand(key));
}

void WallpaperCatalogTest::writeOwnFiles()
{
    // This also creates "own", which the files below need. The folder itself is named like a
    // video, to show that the suffix is not enough.
    QVERIFY(QDir().mkpath(m_home->filePath("own/folder.mp4")));
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QVERIFY(picture.save(m_home->filePath("own/photo.png"), "PNG"));
    QVERIFY(TestClips::writeMp4Header(m_home->filePath("own/clip.mp4")));
    // QFile::link takes the target first and the name of the link second.
    QVERIFY(QFile::link("/dev/zero", m_home->filePath("own/device.mp4")));
    QFile text(m_home->filePath("own/notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
}

void WallpaperCatalogTest::modelLoadsChosenBackgrounds_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QStringList>("loaded");

    const QStringList both{"video:%HOME%/own/clip.mp4", "file:%HOME%/own/photo.png"};
    QTest::newRow("picture and video") << QJsonValue(QJsonArray::fromStringList(both)) << both;
    // Only the last entry survives. builtin:river and aerial:alp1 do resolve in this catalog, but
    // they are not files the user chose; clip.mp4 is dropped under "file:" and kept under
    // "video:".
    QTest::newRow("vanished, device, folder, wrong kind, other keys")
        << QJsonValue(QJsonArray{"file:%HOME%/own/gone.png", "video:%HOME%/own/device.mp4",
                                 "video:%HOME%/own/folder.mp4", "file:%HOME%/own/clip.mp4",
                                 "file:%HOME%/own/notes.txt", "builtin:river", "aerial:alp1",
                                 "video:%HOME%/own/clip.mp4"})
        << QStringList{"video:%HOME%/own/clip.mp4"};
    // Entries that are not strings are skipped without losing the rest of the list, and a repeated
    // key is listed once.
    QTest::newRow("twice, and not strings")
        << QJsonValue(QJsonArray{"file:%HOME%/own/photo.png", 7, QJsonObject(),
                                 "file:%HOME%/own/photo.png"})
        << QStringList{"file:%HOME%/own/photo.png"};
    // A single string is not read as a list of one.
    QTest::newRow("not a list") << QJsonValue("file:%HOME%/own/photo.png") << QStringList();
    QTest::newRow("nothing stored") << QJsonValue() << QStringList();
}

void WallpaperCatalogTest::modelLoadsChosenBackgrounds()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QStringList, loaded);
    writeOwnFiles();
    const WallpaperCatalog catalog(*m_aerials, horizonPath());
    CatalogWallpaperKeys wallpaperKeys(catalog);
    FixedClock clock;
    JsonSettingsStore store(m_home->filePath("Kovani.json"));
    QJsonValue value = stored;
    // Placeholders inside an array have to be filled in entry by entry. The number and the object
    // pass through as they are, since the model must meet them in that form.
    if (stored.isArray()) {
        QJsonArray expanded;
        for (const auto& entry : stored.toArray())
            expanded.append(entry.isString() ? QJsonValue(expand(entry.toString())) : entry);
        value = expanded;
    } else if (stored.isString()) {
        value = expand(stored.toString());
    }
    store.setValue("kovani.snapshot",
                   QJsonObject{{"chosenBackgrounds", value},
                               {"wallpaperKey", expand("video:%HOME%/own/clip.mp4")}});

    EngineServices services;
    services.clock = &clock;
    services.store = &store;
    services.wallpaperKeys = &wallpaperKeys;
    const AppModel model(services);

    QStringList expected;
    for (const QString& key : loaded)
        expected << expand(key);
    QCOMPARE(model.chosenBackgrounds(), expected);
    // The video key is kept as stored, and draws the video.
    QCOMPARE(model.wallpaperKey(), expand("video:%HOME%/own/clip.mp4"));
    QCOMPARE(describe(WallpaperFill::sourceFor(model.wallpaperKey(), catalog)),
             expand("video:%HOME%/own/clip.mp4"));
}

void WallpaperCatalogTest::choosingFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");

    QTest::newRow("picture") << "own/photo.png"
                             << "file:%HOME%/own/photo.png";
    QTest::newRow("video") << "own/clip.mp4"
                           << "video:%HOME%/own/clip.mp4";
    // The path is made plain before it becomes a key, so one file reached by two spellings gets
    // one key.
    QTest::newRow("path made plain") << "own/../own/./photo.png"
                                     << "file:%HOME%/own/photo.png";
    QTest::newRow("text") << "own/notes.txt"
                          << "";
    QTest::newRow("missing") << "own/gone.png"
                             << "";
    QTest::newRow("folder") << "own/folder.mp4"
                            << "";
    QTest::newRow("link to a device") << "own/device.mp4"
                                      << "";
}

void WallpaperCatalogTest::choosingFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    writeOwnFiles();

    // keyFor gives an optional; a refused file is turned into an empty string to match the table.
    QCOMPARE(ChosenBackgrounds::keyFor(m_home->filePath(file)).value_or(QString()), expand(key));
}

void WallpaperCatalogTest::chosenListIsBounded()
{
    QStringList keys;
    // Each new key goes to the front. After 0 to 7 have been added the list runs from 7 down to 2:
    // six remain, and 0 and 1 have dropped off the end.
    for (int i = 0; i < 8; ++i)
        keys = ChosenBackgrounds::with(keys, QString("file:/p/%1.png").arg(i));
    QCOMPARE(keys.size(), ChosenBackgrounds::limit);
    QCOMPARE(keys.first(), "file:/p/7.png");
    QCOMPARE(keys.last(), "file:/p/2.png");

    // Chosen again, a file moves to the front and is not listed twice.
    keys = ChosenBackgrounds::with(keys, "file:/p/4.png");
    // The order is now 4, 7, 6, 5, 3, 2. The key was moved and not added, so nothing had to leave
    // and 2 is still last.
    QCOMPARE(keys.size(), ChosenBackgrounds::limit);
    QCOMPARE(keys.first(), "file:/p/4.png");
    QCOMPARE(keys.count("file:/p/4.png"), 1);
    QCOMPARE(keys.last(), "file:/p/2.png");
}

// At launch the model loads its stored key while the aerials are still being read: an aerial's
// key must not be taken for a removed one then.
void WallpaperCatalogTest::aerialKeysStandUntilTheCatalogIsRead()
{
    QNetworkAccessManager network;
    // readAerials is not called, so the catalog stays in its unread state until setAerials below.
    Backgrounds backgrounds({}, network);
    CatalogWallpaperKeys wallpaperKeys(backgrounds.wallpapers());
    FixedClock clock;
    JsonSettingsStore store(m_home->filePath("Kovani.json"));
    store.setValue("kovani.snapshot", QJsonObject{{"wallpaperKey", "aerial:alp1"}});
    EngineServices services;
    services.clock = &clock;
    services.store = &store;
    services.wallpaperKeys = &wallpaperKeys;
    const AppModel model(services);
    QCOMPARE(model.wallpaperKey(), "aerial:alp1");
    // Held by reference across setAerials: the checks after it must see the new aerials through
    // this same object.
    const WallpaperCatalog& list = backgrounds.wallpapers();
    // Until the aerials are read no aerial key can be called removed, so even this one is kept. It
    // can't be drawn yet either: source() gives nothing, and only the paintings are listed.
    QCOMPARE(list.normalized("aerial:gone"), "aerial:gone");
    QCOMPARE(describe(list.source("aerial:alp1")), QString());
    QCOMPARE(titles(list.groups()), QStringList{"山水插画"});

    QSignalSpy changed(&backgrounds, &Backgrounds::aerialsChanged);
    backgrounds.setAerials(*m_aerials);
    QCOMPARE(changed.count(), 1);
    // Once the aerials are known the same key is judged: the missing one becomes the default,
    // while alp1 stays and now resolves.
    QCOMPARE(list.normalized("aerial:gone"), "builtin:mist");
    QCOMPARE(list.normalized("aerial:alp1"), "aerial:alp1");
    QCOMPARE(describe(list.source("aerial:alp1")), "aerial:alp1");
    QCOMPARE(titles(list.groups()), (QStringList{"Alps", "山水插画"}));
}

void WallpaperCatalogTest::aerialsAreReadWithoutHoldingUpTheCaller()
{
    QNetworkAccessManager network;
    Backgrounds backgrounds({}, network);
    QThread* setOn = nullptr;
    // A direct connection runs the lambda on whichever thread emits the signal, which is what the
    // test wants to learn. With the default type it would be queued to this object's thread, and
    // the comparison below would prove nothing.
    connect(
        &backgrounds, &Backgrounds::aerialsChanged, this, [&] { setOn = QThread::currentThread(); },
        Qt::DirectConnection);

    backgrounds.readAerials({m_home->path(), m_home->path()});
    // Checked straight after the call, before the event loop has run: the caller gets control back
    // with the aerials not yet in place.
    QVERIFY(!backgrounds.aerials().isRead());
    // Runs the event loop until the lambda has set the pointer, and fails if that takes too long.
    QTRY_VERIFY(setOn);
    // The signal came on the caller's own thread, so whoever listens to it may use the catalog
    // there without locking.
    QCOMPARE(setOn, thread());
    QVERIFY(backgrounds.aerials().item("alp1"));
    QCOMPARE(titles(backgrounds.wallpapers().groups()), (QStringList{"Alps", "山水插画"}));
}

// Needs no display: QImage can be filled, saved and loaded under a plain QCoreApplication.
QTEST_GUILESS_MAIN(WallpaperCatalogTest)
#include "tst_wallpapercatalog.moc"
