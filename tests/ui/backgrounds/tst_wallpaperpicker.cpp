/*
 * Checks the background picker's tiles against a real backgrounds object, an app model and a local
 * server that stands in for the download site. PickerRig holds these together; a test first sets
 * language, chosen key and downloads on them, and makePicker() then builds the picker over that
 * scene. From there a test acts through tiles, the model or the server and reads back titles,
 * marks, spoken texts and change signals. The column and picture tests need no picker object: the
 * former asks the shared column rule, the latter the thumbnail provider through a QML engine.
 */
#include "PlaybackRig.h"
#include "TestClips.h"
#include "backgrounds/ImageStore.h"
#include "backgrounds/PaintingThumbnails.h"
#include "support/ModelRig.h"
#include "ui/backgrounds/AdaptiveColumns.h"
#include "ui/backgrounds/WallpaperPicker.h"
#include "ui/backgrounds/WallpaperThumbProvider.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The "aerial:" prefix followed by the id of the one clip that PickerRig serves; both halves must
// match for tile() to find it.
const QString aerialKey = QStringLiteral("aerial:clip");
constexpr int imageReady = 1; // Image.Ready

// Titles in the order the picker shows its groups, so a comparison checks the order as well as the
// names.
QStringList headings(const WallpaperPicker& picker)
{
    QStringList result;
    for (const WallpaperTileGroup* group : picker.groups())
        result << group->title();
    return result;
}

// Flattens the groups into one list, group by group, so a tile that lands in the wrong group shows
// up as a wrong position.
QStringList tileTitles(const WallpaperPicker& picker)
{
    QStringList result;
    for (const WallpaperTileGroup* group : picker.groups()) {
        for (const WallpaperTile* tile : group->tiles())
            result << tile->title();
    }
    return result;
}

// A model and the backgrounds over the local server with one aerial "clip"; the picker over
// them, with the Horizon picture when asked, once the test has set the scene.
struct PickerRig {
    // Leaves the picker unmade: tile() and any use of the picker pointer need makePicker() to have
    // run first.
    PickerRig()
        : playback({{QStringLiteral("clip"), "/clip.mov"}})
        , horizonPath(playback.horizonPath())
    {
        model.make();
    }

    WallpaperPicker& makePicker(bool horizon = false)
    {
        // The picture has to be on disk before the aerials are read again, and both come before
        // the picker is built, so that its first groups already include Horizon.
        if (horizon) {
            QImage picture(64, 36, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            picture.save(horizonPath, "PNG");
            playback.readAerials(); // the list is made again over what is there now
        }
        // A second call destroys the earlier picker, so references taken from that one must not be
        // used afterwards.
        picker = std::make_unique<WallpaperPicker>();
        picker->setBackgrounds(&playback.backgrounds);
        picker->setModel(model.model.get());
        return *picker;
    }

    AppModel& appModel() const { return *model.model; }
    // Looks the tile up by its key through all groups. It returns a reference and so has no way to
    // report a miss; an unknown key ends the whole test program in qFatal.
    WallpaperTile& tile(const QString& key) const
    {
        for (const WallpaperTileGroup* group : picker->groups()) {
            for (WallpaperTile* tile : group->tiles()) {
                if (tile->key() == key)
                    return *tile;
            }
        }
        qFatal("no tile %s", qPrintable(key));
    }

    // The order of the members matters. horizonPath is initialised from playback, and picker comes
    // last so that it is destroyed first, while the backgrounds and the model it was given still
    // exist.
    PlaybackRig playback;
    QString horizonPath;
    ModelRig model;
    std::unique_ptr<WallpaperPicker> picker;
};

} // namespace

// The background picker's tiles: their names, marks and spoken texts, the selection step, the
// grid's columns and the tile pictures.
class WallpaperPickerTest : public QObject {
    Q_OBJECT

private slots:
    void marksAndSpokenText_data();
    void marksAndSpokenText();
    void titlesInBothLanguages();
    void aerialsReadLaterJoinTheGroups();
    void choosingAFailedAerialAgainRetriesItsDownload();
    void columnsFitTheWidth_data();
    void columnsFitTheWidth();
    void picturesOfEveryKind();
    void yourFilesLeadInTheirGroup();
};

// Each row pairs a tile key and a download state with what the tile should say and show. A row
// whose spoken text holds the word for "selected" also makes the test choose that key, so the text
// is input as well as expectation.
void WallpaperPickerTest::marksAndSpokenText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("state"); // of the aerial: "none", "downloading" or "cached"
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("pulses");

    QTest::addRow("a painting, not chosen") << "builtin:river"
                                            << "none" << false << "River bank"
                                            << "" << false;
    QTest::addRow("the chosen painting") << "builtin:mist"
                                         << "none" << false << "Cloud mountain, selected"
                                         << "" << false;
    QTest::addRow("an aerial without its copy")
        << aerialKey << "none" << false << "clip, Not cached"
        << "arrow.down.circle" << false;
    QTest::addRow("the chosen aerial, downloading")
        << aerialKey << "downloading" << false << "clip, selected, Downloading"
        << "arrow.down.circle.fill" << true;
    QTest::addRow("a cached aerial") << aerialKey << "cached" << false << "clip, Cached"
                                     << "checkmark.circle.fill" << false;
    QTest::addRow("the chosen aerial, downloading, in Chinese")
        << aerialKey << "downloading" << true << "clip，已选中，下载中"
        << "arrow.down.circle.fill" << true;
}

void WallpaperPickerTest::marksAndSpokenText()
{
    QFETCH(QString, key);
    QFETCH(QString, state);
    QFETCH(bool, chinese);
    QFETCH(QString, spoken);
    QFETCH(QString, symbol);
    QFETCH(bool, pulses);

    PickerRig rig;
    rig.appModel().setLanguageChoice(chinese ? LanguageChoice::zh : LanguageChoice::en);
    // There is no column for this: "Cloud mountain, selected" gives true and "clip, Not cached"
    // gives false. A new language in the rows needs its own word here, or its chosen rows would
    // run unchosen.
    const bool chosen = spoken.contains(u"selected") || spoken.contains(u"已选中");
    if (chosen)
        rig.appModel().setWallpaperKey(key);
    // The model and the download are set up before the picker exists, so this test covers what
    // tiles read when they are built. Updates to live tiles are covered by the retry test.
    if (state == u"downloading")
        rig.playback.startSlowDownload(QStringLiteral("clip"), "/clip.mov");
    if (state == u"cached")
        rig.playback.placeCopy(QStringLiteral("clip"), 1'000'001);
    rig.makePicker();

    const WallpaperTile& tile = rig.tile(key);
    QCOMPARE(tile.selected(), chosen);
    QCOMPARE(tile.accessibilityText(), spoken);
    QCOMPARE(tile.markSymbol(), symbol);
    QCOMPARE(tile.markPulses(), pulses);
    // A tile has a cache mark exactly when it has a symbol; the painting rows expect neither.
    QCOMPARE(tile.cacheMark().has_value(), !symbol.isEmpty());
}

// Switches the language under a live picker. The names "Sonoma", "S" and "clip" are expected to
// stay as they are in both languages, while Horizon, the paintings and their heading are
// translated.
void WallpaperPickerTest::titlesInBothLanguages()
{
    PickerRig rig;
    rig.makePicker(true);
    AppModel& model = rig.appModel();
    model.setLanguageChoice(LanguageChoice::en);
    // Horizon leads in a group of its own, as the catalog has no "Sonoma" group.
    QCOMPARE(headings(*rig.picker), (QStringList{"Sonoma", "S", "Ink landscapes"}));
    QCOMPARE(tileTitles(*rig.picker),
             (QStringList{"Horizon", "clip", "Cloud mountain", "River bank", "Snow peak", "Dusk"}));
    // Only the first 34 characters are compared, which is why the expected text stops in the
    // middle of a word.
    QCOMPARE(rig.picker->explanation().left(34), "A landscape is cached in the backg");

    // The spies are attached after the switch to English, so they count the switch to Chinese
    // alone. One signal each also shows that the existing group and tile objects are updated in
    // place, since a spy hears nothing from a replacement object.
    QSignalSpy paintedGroup(rig.picker->groups().last(), &WallpaperTileGroup::changed);
    QSignalSpy horizon(&rig.tile("file:" + rig.horizonPath), &WallpaperTile::changed);
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(paintedGroup.count(), 1);
    QCOMPARE(horizon.count(), 1);
    QCOMPARE(headings(*rig.picker), (QStringList{"Sonoma", "S", "山水插画"}));
    QCOMPARE(tileTitles(*rig.picker),
             (QStringList{"地平线", "clip", "云山", "江岸", "雪峰", "暮色"}));
    QVERIFY(rig.picker->explanation().startsWith(u"自然景观选中后在后台缓存。"));
}

void WallpaperPickerTest::aerialsReadLaterJoinTheGroups()
{
    // No model is given to this picker, and the headings expected without one are the Chinese
    // ones.
    PlaybackRig rig({{QStringLiteral("clip"), "/clip.mov"}});
    Backgrounds unread({rig.data.path(), rig.horizonPath()}, rig.network);
    WallpaperPicker picker;
    picker.setBackgrounds(&unread);
    QCOMPARE(headings(picker), QStringList{"山水插画"});

    QSignalSpy regrouped(&picker, &WallpaperPicker::groupsChanged);
    // The picker is already attached here, so the aerials must reach it through a signal. One
    // groupsChanged is expected for the whole catalog, and the new group goes ahead of the
    // paintings.
    unread.setAerials(AerialCatalog({rig.home.path(), {}}));
    QCOMPARE(regrouped.count(), 1);
    QCOMPARE(headings(picker), (QStringList{"S", "山水插画"}));
    QCOMPARE(picker.groups().first()->tiles().first()->cacheMark(), AerialCacheMark::notCached);
}

// Follows one tile through a failed download, a retry and a finished copy. The tile references are
// taken once and used to the end, so the test also relies on the picker keeping its tiles while
// marks and selection change.
void WallpaperPickerTest::choosingAFailedAerialAgainRetriesItsDownload()
{
    PickerRig rig;
    rig.makePicker();
    AppModel& model = rig.appModel();
    VideoServer& server = rig.playback.server;
    AerialPlayback& playback = rig.playback.playback;
    WallpaperTile& aerial = rig.tile(aerialKey);
    WallpaperTile& river = rig.tile(QStringLiteral("builtin:river"));
    QSignalSpy aerialChanges(&aerial, &WallpaperTile::changed);

    // A click on a painting only sets the key.
    river.choose();
    QCOMPARE(model.wallpaperKey(), "builtin:river");
    QVERIFY(river.selected());
    QCOMPARE(playback.downloadingID(), QString());

    // The server fails the first download: the tile stays chosen and is not cached.
    server.serve("/clip.mov", {3'000'000, 404});
    aerial.choose();
    QCOMPARE(model.wallpaperKey(), aerialKey);
    QVERIFY(aerial.selected());
    QVERIFY(!river.selected());
    // Read before the event loop runs again, so the failure can't have arrived yet. The
    // QTRY_COMPARE below then runs the loop until the playback's revision reaches 1, and the mark
    // falls back to not cached.
    QCOMPARE(aerial.cacheMark(), AerialCacheMark::downloading);
    QTRY_COMPARE(playback.revision(), 1);
    QCOMPARE(aerial.cacheMark(), AerialCacheMark::notCached);
    QCOMPARE(server.downloadRequests("/clip.mov"), 1);

    // Clicking the chosen tile again asks again; this time the copy arrives, and the tile
    // shows it without anything further.
    server.serve("/clip.mov", {1'500'000});
    // Drops the signals from the selection and the first attempt, so that the count of 2 below
    // covers the retry alone.
    aerialChanges.clear();
    aerial.choose();
    QCOMPARE(aerial.cacheMark(), AerialCacheMark::downloading);
    QCOMPARE(aerial.accessibilityText(), "clip, selected, Downloading");
    QTRY_COMPARE(aerial.cacheMark(), AerialCacheMark::cached);
    // The server counts from the start of the test: one failed request and one retry make 2, and
    // the number must stay there after the last click.
    QCOMPARE(server.downloadRequests("/clip.mov"), 2);
    QCOMPARE(aerialChanges.count(), 2); // downloading, then cached

    // A cached aerial chosen again starts nothing.
    aerial.choose();
    QCOMPARE(playback.downloadingID(), QString());
    QCOMPARE(server.downloadRequests("/clip.mov"), 2);
}

// The rows imply columns of 128 to 180 with gaps of 12. Two columns need 2 × 128 + 12 = 268, so
// 267 still gives one, capped at 180. At 400 a third would need 408, and the two would be 194 wide
// without the cap. At 640 four columns share 640 - 36 = 604, which is 151 each. Below 128 the
// single column shrinks to the width there is.
void WallpaperPickerTest::columnsFitTheWidth_data()
{
    QTest::addColumn<double>("available");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");

    QTest::addRow("narrower than one column") << 100.0 << 1 << 100.0;
    QTest::addRow("one column, at its largest") << 267.0 << 1 << 180.0;
    QTest::addRow("two of the smallest") << 268.0 << 2 << 128.0;
    QTest::addRow("two, at their largest") << 400.0 << 2 << 180.0;
    QTest::addRow("the settings window's width") << 640.0 << 4 << 151.0;
    // Seven columns have six gaps of 12, hence the 72. They need at least 968, while eight would
    // need 1108.
    QTest::addRow("wide") << 1000.0 << 7 << (1000.0 - 72) / 7;
}

void WallpaperPickerTest::columnsFitTheWidth()
{
    QFETCH(double, available);
    QFETCH(int, count);
    QFETCH(double, width);

    QCOMPARE(WallpaperPicker::columns.count(available), count);
    QCOMPARE(WallpaperPicker::columns.width(available), width);
}

// Through a real Image, as a tile asks: the provider answers on the engine's loader thread.
void WallpaperPickerTest::picturesOfEveryKind()
{
    PickerRig rig;
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("wide.png"));
    QImage wide(800, 450, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    QVERIFY(wide.save(file));
    // The home folder had no thumbnail folder when the catalog was made: it reads the data
    // folder's.
    const QString thumbs =
        rig.playback.home.filePath(QStringLiteral("data/Kovani/aerials/thumbnails"));
    QVERIFY(QDir().mkpath(thumbs));
    QImage aerial(480, 270, QImage::Format_RGB32);
    aerial.fill(Qt::darkBlue);
    QVERIFY(aerial.save(thumbs + QStringLiteral("/clip.png")));

    // Declared before the engine, which owns the provider, so the store outlives the provider that
    // was built with it.
    ImageStore images;
    QQmlEngine engine;
    engine.addImageProvider(WallpaperThumbProvider::providerId,
                            new WallpaperThumbProvider(rig.playback.catalog, images));
    // The painting comes twice to show that the second request is answered without another decode.
    // The 800 × 450 file is scaled to 360 wide, and 202.5 rounds to 203; the aerial's own
    // thumbnail keeps its 480 × 270. A missing file and an unknown aerial still have to end as
    // ready, with an empty size, and not as an error.
    const QList<std::pair<WallpaperSource, QSize>> cases{
        {WallpaperSource::ofPainting(RestBackground::snow), {360, 202}},
        {WallpaperSource::ofPainting(RestBackground::snow), {360, 202}},
        {WallpaperSource::ofFile(file), {360, 203}},
        {WallpaperSource::ofAerial(QStringLiteral("clip")), {480, 270}},
        {WallpaperSource::ofFile(files.filePath(QStringLiteral("missing.png"))), {0, 0}},
        {WallpaperSource::ofAerial(QStringLiteral("unknown")), {0, 0}},
    };
    QQmlComponent component(&engine);
    // With cache off, Qt's own pixmap cache can't answer the repeated painting, so the decode
    // count below measures the code behind the provider.
    component.setData("import QtQuick\nImage { asynchronous: true; cache: false }", QUrl());
    // The counter is shared by the whole process, so the check uses the difference from here and
    // not the absolute value.
    const int decodesBefore = PaintingThumbnails::decodes();
    for (const auto& [source, size] : cases) {
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setProperty("source", WallpaperThumbProvider::address(source));
        QTRY_COMPARE(image->property("status").toInt(), imageReady);
        QCOMPARE(image->property("sourceSize").toSize(), size);
    }
    QCOMPARE(PaintingThumbnails::decodes(), decodesBefore + 1);
}

// Files of one's own: a picture and a video are taken, most recent first, in a "Yours" group
// that leads; a file that is neither is refused with a note; a removed file that was the
// background gives way to the default.
void WallpaperPickerTest::yourFilesLeadInTheirGroup()
{
    PickerRig rig;
    WallpaperPicker& picker = rig.makePicker();
    AppModel& model = rig.appModel();
    model.setLanguageChoice(LanguageChoice::en);
    QTemporaryDir own;
    const QString photo = own.filePath("Lake.png");
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(photo));
    const QString clip = own.filePath("Waves.mp4");
    QVERIFY(TestClips::writeMp4Header(clip));
    const QString notes = own.filePath("notes.txt");
    QFile text(notes);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("words\n");
    // Closing writes the buffered text out, so the picker finds the words on disk and not an empty
    // file.
    text.close();

    // The photo goes first and the clip second, so the clip must end up in front, chosen as the
    // background and selected.
    picker.takeFile(photo);
    picker.takeFile(clip);
    QCOMPARE(model.wallpaperKey(), "video:" + clip);
    QCOMPARE(model.chosenBackgrounds(), (QStringList{"video:" + clip, "file:" + photo}));
    QCOMPARE(headings(picker).first(), "Yours");
    const QList<WallpaperTile*> yours = picker.groups().first()->tiles();
    QCOMPARE(yours.size(), 2);
    QCOMPARE(yours[0]->title(), "Waves.mp4");
    QVERIFY(yours[0]->isVideo() && yours[0]->removable() && yours[0]->selected());
    QCOMPARE(yours[0]->removeLabel(), "Remove Waves.mp4");
    QVERIFY(!yours[1]->isVideo() && yours[1]->removable());
    QVERIFY(!rig.tile("builtin:river").removable());
    QCOMPARE(picker.note(), QString());

    picker.takeFile(notes);
    QCOMPARE(picker.note(), "That file can’t be used as a background.");
    QCOMPARE(model.wallpaperKey(), "video:" + clip);
    QCOMPARE(model.chosenBackgrounds().size(), 2);
    // The note on show is translated with the rest, without the file being offered again.
    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(picker.note(), "这个文件不能用作背景。");
    QCOMPARE(headings(picker).first(), "我的");

    // The clip is the current background, so removing it must do two things: take it out of the
    // list and set the key back to the default. The photo stays.
    rig.tile("video:" + clip).remove();
    QCOMPARE(model.chosenBackgrounds(), QStringList{"file:" + photo});
    QCOMPARE(model.wallpaperKey(), rig.playback.backgrounds.wallpapers().defaultKey());
    QCOMPARE(picker.groups().first()->tiles().size(), 1);

    // A file gone from the disk is no longer offered.
    QVERIFY(QFile::remove(photo));
    picker.takeFile(clip);
    QCOMPARE(picker.groups().first()->tiles().size(), 1);
    QCOMPARE(picker.groups().first()->tiles().first()->key(), "video:" + clip);
}

QTEST_MAIN(WallpaperPickerTest)
#include "tst_wallpaperpicker.moc"
