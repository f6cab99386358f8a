#include "ui/settings/ItemProbes.h"
#include "ui/settings/SettingsRig.h"

#include <QImage>
#include <QtMath>

using namespace ItemProbes;

namespace {

const QStringList paintingKeys{"builtin:mist", "builtin:river", "builtin:snow", "builtin:dusk"};

} // namespace

// The Background tab as a user sees it, on a machine without the system's aerials and without
// its Horizon picture: the explanation of what is there, the button to choose a file of one's
// own and the four painted landscapes.
class WallpaperSectionTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAerialsOrHorizonOnlyThePaintingsShow();
};

void WallpaperSectionTest::withoutAerialsOrHorizonOnlyThePaintingsShow()
{
    SettingsRig rig;
    rig.readAerials();
    AppModel& model = rig.make();
    model.setLanguageChoice(LanguageChoice::en);
    model.setWallpaperKey(QStringLiteral("builtin:mist"));
    QQuickWindow& window = rig.open();
    rig.click(QStringLiteral("tab1"));
    QTRY_VERIFY(rig.item(QStringLiteral("backgroundGroup0")));

    QQuickItem* explanation = rig.item(QStringLiteral("backgroundExplanation"));
    QVERIFY(explanation && explanation->isVisible());
    const QString said = explanation->property("text").toString();
    QVERIFY2(said.startsWith(u"There is no aerial catalog on this computer, so only the ink "
                             u"landscapes are here. Put a catalog in "),
             qPrintable(said));
    QVERIFY2(said.contains(u"Kovani/aerials/manifest"), qPrintable(said));
    QVERIFY(explanation->property("lineCount").toInt() > 1); // wrapped, not cut off
    QCOMPARE(text(window.contentItem(), QStringLiteral("chooseFile")),
             QStringLiteral("Choose a picture or video…"));
    QVERIFY(shows(window.contentItem(), QStringLiteral("chooseFile")));

    QQuickItem* group = rig.item(QStringLiteral("backgroundGroup0"));
    QVERIFY(!rig.item(QStringLiteral("backgroundGroup1")));
    QCOMPARE(text(group, QStringLiteral("heading")), "Ink landscapes");
    const QStringList titles{"Cloud mountain", "River bank", "Snow peak", "Dusk"};
    double lastX = -1;
    for (int i = 0; i < paintingKeys.size(); ++i) {
        QQuickItem* tile = SettingsRig::find(group, "tile " + paintingKeys[i]);
        QVERIFY2(tile, qPrintable(paintingKeys[i]));
        QCOMPARE(text(tile, QStringLiteral("title")), titles[i]);
        QVERIFY(tile->x() > lastX); // one row, in order, at this width
        lastX = tile->x();
        QCOMPARE(tile->width(), 151.0);
        QCOMPARE(shows(tile, QStringLiteral("selectedMark")), i == 0);
        QVERIFY(!shows(tile, QStringLiteral("cacheMark")));
        QQuickItem* picture = SettingsRig::find(tile, QStringLiteral("picture"));
        QTRY_COMPARE(picture->property("status").toInt(), imageReady);
        // Delivered at the box's own pixels, shrunk from the 360-pixel painting.
        QCOMPARE(QSizeF(picture->implicitWidth(), picture->implicitHeight()), QSizeF(151, 85));
    }

    // A click chooses the painting; the check mark and the outline move with it.
    const QString snowName = "tile " + paintingKeys[2];
    rig.click(snowName);
    QCOMPARE(model.wallpaperKey(), "builtin:snow");
    QQuickItem* snow = rig.item(snowName);
    QVERIFY(shows(snow, QStringLiteral("selectedMark")));
    QVERIFY(!shows(rig.item("tile " + paintingKeys[0]), QStringLiteral("selectedMark")));
    QCOMPARE(SettingsRig::find(snow, QStringLiteral("outline"))
                 ->property("border")
                 .value<QObject*>()
                 ->property("width")
                 .toDouble(),
             2.0);
    QCOMPARE(spokenName(snow), "Snow peak, selected");
    QCOMPARE(spokenName(rig.item("tile " + paintingKeys[1])), "River bank");

    // The picture fills the box, and its corners are rounded off into the page.
    rig.nextFrame();
    const QImage shot = window.grabWindow();
    const QQuickItem* box = SettingsRig::find(snow, QStringLiteral("placeholder"));
    // The box's first pixel, whichever way its position rounds.
    const QPointF topLeft = box->mapToScene(QPointF(0, 0));
    const QPoint corner(qCeil(topLeft.x()), qCeil(topLeft.y()));
    const QPointF middle = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
    const QColor page = window.color();
    QCOMPARE(shot.pixelColor(corner), page);
    QVERIFY(shot.pixelColor(middle.toPoint()) != page);

    model.setLanguageChoice(LanguageChoice::zh);
    QCOMPARE(text(group, QStringLiteral("heading")), "山水插画");
    QCOMPARE(text(snow, QStringLiteral("title")), "雪峰");
    QCOMPARE(spokenName(snow), "雪峰，已选中");
    QVERIFY(rig.item(QStringLiteral("backgroundExplanation"))
                ->property("text")
                .toString()
                .startsWith(u"这台电脑上没有自然景观目录，所以这里只有山水插画。"));
}

QTEST_MAIN(WallpaperSectionTest)
#include "tst_wallpaper_section.moc"
