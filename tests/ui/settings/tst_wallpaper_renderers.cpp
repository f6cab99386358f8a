#include "platform/x11/XvfbTestMain.h"
#include "support/RendererPictures.h"
#include "ui/settings/ItemProbes.h"
#include "ui/settings/SettingsRig.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

namespace {

const QString grabMode = QStringLiteral("--grab");
const QStringList paintingKeys{"builtin:mist", "builtin:river", "builtin:snow", "builtin:dusk"};

// As a child of the test: the Background tab's painted landscapes, drawn by whichever renderer
// the environment asks for and saved once their pictures are in, cut to the row of their boxes.
int grabPictures(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    SettingsRig rig;
    rig.readAerials();
    rig.make();
    QQuickWindow& window = rig.open();
    rig.click(QStringLiteral("tab1"));
    QList<QRect> boxes;
    int radius = 0;
    for (const QString& key : paintingKeys) {
        QQuickItem* tile = nullptr;
        if (!QTest::qWaitFor([&] { return (tile = rig.item("tile " + key)) != nullptr; }))
            return 1;
        QQuickItem* picture = SettingsRig::find(tile, QStringLiteral("picture"));
        if (!QTest::qWaitFor([picture] {
                return picture->property("status").toInt() == ItemProbes::imageReady;
            }))
            return 1;
        boxes << picture->mapRectToScene(picture->boundingRect()).toAlignedRect();
        radius = qCeil(tile->property("radius").toDouble());
    }
    rig.nextFrame();
    rig.nextFrame();
    QImage shot = window.grabWindow();
    // The two rasterizers smooth the boxes' round corners a little differently: left out.
    QPainter painter(&shot);
    QRect row;
    for (const QRect& box : boxes) {
        row |= box;
        const QSize corner(radius, radius);
        for (const QPoint& at : {box.topLeft(), QPoint(box.right() - radius + 1, box.top()),
                                 QPoint(box.left(), box.bottom() - radius + 1),
                                 box.bottomRight() - QPoint(radius - 1, radius - 1)})
            painter.fillRect(QRect(at, corner), Qt::black);
    }
    painter.end();
    return shot.copy(row).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}

} // namespace

// The background picker's pictures look the same drawn by Qt Quick's software renderer and by
// OpenGL, which alone would smooth a picture shrunk to its tile.
class WallpaperRenderersTest : public QObject {
    Q_OBJECT

private slots:
    void picturesSameUnderBothRenderers();
};

void WallpaperRenderersTest::picturesSameUnderBothRenderers()
{
    RendererPictures::expectAlike(grabMode, 3);
}

int main(int argc, char** argv)
{
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == grabMode)
        return grabPictures(argc, argv);
    return runUnderXvfb<WallpaperRenderersTest>(argc, argv);
}

#include "tst_wallpaper_renderers.moc"
