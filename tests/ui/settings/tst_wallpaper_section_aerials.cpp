/*
 * Shows a catalog of one landscape, written into the rig's home folder, as a tile in the
 * Background tab. Both tests write the manifest before readAerials(), and call make() and open()
 * after it, so the window opens on a catalog already read. One test then follows a single mark
 * from not cached through downloading to cached while a local server sends the video. The other
 * gives the catalog names full of markup and checks that they are laid out as typed and that no
 * image in them is requested.
 */
#include "AerialFixtures.h"
#include "VideoServer.h"
#include "ui/settings/ItemProbes.h"
#include "ui/settings/SettingsRig.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include <cmath>

using namespace ItemProbes;

namespace {

// The prefix is followed by the id the manifests below give their asset. The same key names the
// tile and is the model's choice after a click.
const QString clipKey = QStringLiteral("aerial:clip");

} // namespace

// An aerial's tile in the Background tab, over a home folder holding the system's aerial store
// with one landscape whose video a local server sends slowly.
class WallpaperSectionAerialsTest : public QObject {
    Q_OBJECT

private slots:
    void choosingAnAerialShowsItsDownloadUntilTheCopyIsComplete();
    void catalogNamesShowAsPlainText();

private:
    // QTest runs both functions on one object, so the server's counts carry over; each test checks
    // the count of a different path.
    VideoServer m_server;
};

void WallpaperSectionAerialsTest::choosingAnAerialShowsItsDownloadUntilTheCopyIsComplete()
{
    using namespace AerialFixtures;
    SettingsRig rig;
    const QString home = rig.home.path();
    // The asset lists coast, the id of the subcategory, and so lands in the group headed by that
    // subcategory's name.
    writeManifest(manifestFolder(home),
                  manifest({asset(QStringLiteral("clip"), QStringLiteral("Big Sur"), 0, {"coast"},
                                  m_server.url("/clip.mov").toString())},
                           {category(landscapeId, {subcategory("coast", "Coast", 0)})}));
    QVERIFY(QDir().mkpath(thumbnailFolder(home)));
    // Larger than the tile's box but of the same shape: 151 pixels wide gives 151 × 270 / 480 =
    // 84.9, so 85 high.
    QImage thumbnail(480, 270, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkCyan);
    QVERIFY(thumbnail.save(thumbnailFolder(home) + QStringLiteral("/clip.png")));
    rig.readAerials();
    AppModel& model = rig.make();
    model.setLanguageChoice(LanguageChoice::en);
    rig.open();
    rig.click(QStringLiteral("tab1"));
    // The catalog's group comes first and moves the ink landscapes to index 1.
    QTRY_VERIFY(rig.item(QStringLiteral("backgroundGroup1")));
    QCOMPARE(text(rig.item(QStringLiteral("backgroundGroup0")), QStringLiteral("heading")),
             "Coast");
    QCOMPARE(text(rig.item(QStringLiteral("backgroundGroup1")), QStringLiteral("heading")),
             "Ink landscapes");

    QQuickItem* tile = rig.item("tile " + clipKey);
    QVERIFY(tile);
    QCOMPARE(text(tile, QStringLiteral("title")), "Big Sur");
    // The picture loads in its own time, and its implicit size means nothing until it is ready.
    QTRY_COMPARE(propertyOf(tile, QStringLiteral("picture"), "status").toInt(), imageReady);
    // The catalog's thumbnail, delivered shrunk to the box's own pixels.
    const auto* picture = SettingsRig::find(tile, QStringLiteral("picture"));
    QCOMPARE(QSizeF(picture->implicitWidth(), picture->implicitHeight()), QSizeF(151, 85));
    // Kept for the whole test: the same item must change its symbol, pulse and opacity in place.
    QQuickItem* mark = SettingsRig::find(tile, QStringLiteral("cacheMark"));
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->property("name").toString(), "arrow.down.circle");
    QCOMPARE(spokenName(mark), "Not cached");
    QCOMPARE(spokenName(tile), "Big Sur, Not cached");

    // About two seconds of transfer: the mark pulses meanwhile.
    m_server.serve("/clip.mov", {3'000'000, 200, -1, 24 * 1024});
    rig.click("tile " + clipKey);
    QCOMPARE(model.wallpaperKey(), clipKey);
    QCOMPARE(mark->property("name").toString(), "arrow.down.circle.fill");
    QVERIFY(mark->property("pulsing").toBool());
    QCOMPARE(spokenName(tile), "Big Sur, selected, Downloading");
    // The pulsing property only says that the mark should pulse; the drop in opacity shows that it
    // does.
    QTRY_VERIFY(mark->opacity() < 0.9);

    // The finished copy turns it into the green check, still and opaque again.
    QTRY_COMPARE_WITH_TIMEOUT(mark->property("name").toString(), "checkmark.circle.fill", 20'000);
    QCOMPARE(spokenName(tile), "Big Sur, selected, Cached");
    QVERIFY(!mark->property("pulsing").toBool());
    // Waited for, unlike the property above, because the opacity may still be on its way back when
    // pulsing turns false.
    QTRY_COMPARE(mark->opacity(), 1.0);
    // The whole file went out once and was not fetched again.
    QCOMPARE(m_server.completed("/clip.mov"), 1);
}

// A name holding markup is shown as it stands: rendered as rich text, an image in it would be
// fetched from its server when the tab opens.
void WallpaperSectionAerialsTest::catalogNamesShowAsPlainText()
{
    using namespace AerialFixtures;
    SettingsRig rig;
    // An address on the test's own server, where a request for the image would be recorded.
    const QString picture = m_server.url("/tracker.png").toString();
    const QString heading = QStringLiteral("<i>C</i><img src=\"%1\">").arg(picture);
    const QString title = QStringLiteral("<b>B</b><img src=\"%1\">").arg(picture);
    writeManifest(manifestFolder(rig.home.path()),
                  manifest({asset(QStringLiteral("clip"), title, 0, {"coast"},
                                  m_server.url("/clip.mov").toString())},
                           {category(landscapeId, {subcategory("coast", heading, 0)})}));
    rig.readAerials();
    rig.make();
    rig.open();
    rig.click(QStringLiteral("tab1"));
    QTRY_VERIFY(rig.item("tile " + clipKey));

    for (QQuickItem* shown :
         {SettingsRig::find(rig.item(QStringLiteral("backgroundGroup0")),
                            QStringLiteral("heading")),
          SettingsRig::find(rig.item("tile " + clipKey), QStringLiteral("title"))}) {
        QVERIFY(shown);
        const QFontMetricsF metrics(shown->property("font").value<QFont>());
        const QString raw = shown->property("text").toString();
        // As plain text the item is as wide as the whole raw string, tags included, rounded up.
        // Rich text would leave the tags out and give another width.
        QCOMPARE(shown->implicitWidth(), std::ceil(metrics.horizontalAdvance(raw)));
    }
    QCOMPARE(m_server.requestHeads("/tracker.png").size(), 0);
}

QTEST_MAIN(WallpaperSectionAerialsTest)
#include "tst_wallpaper_section_aerials.moc"
