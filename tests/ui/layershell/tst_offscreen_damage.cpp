/*
 * Renders a small QML scene through OffscreenRestView and compares the region that render()
 * returns with the pixels that really differ between two frames. A Rig holds the engine and the
 * view for one test. The first render after creation or a new size is expected to report the whole
 * frame, so the change test renders once to get past that, alters one property, renders again and
 * then bounds the region from both sides: no changed pixel outside it, and no more than a cell of
 * slack around the change.
 */
#include "ui/layershell/DamageProbe.h"
#include "ui/layershell/OffscreenRestView.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// A view drawn offscreen tells where its frame changed, so that only that goes to the
// compositor: every changed pixel inside, and not much more.
class OffscreenDamageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstFrameAndNewSizeAreWhole();
    void changes_data();
    void changes();
};

namespace {

constexpr QSize viewSize(320, 200);

const char* const scene = R"(
import QtQuick
Rectangle {
    color: "#336699"
    Rectangle { objectName: "square"; x: 20; y: 30; width: 12; height: 12; color: "white" }
    Text { objectName: "label"; x: 200; y: 150; text: "0:20"; font.pixelSize: 20 }
    Rectangle {
        objectName: "veil"; anchors.fill: parent; color: "black"; opacity: 0.25; visible: false
    }
}
)";

// The smallest rectangle holding every pixel that differs, or none.
QRect changedBetween(const QImage& before, const QImage& after)
{
    // A null rectangle adds nothing to a union, so the first differing pixel sets the bounds and
    // equal images give an empty result.
    QRect changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// Whether every pixel that differs lies in the region.
bool coversChanges(const QImage& before, const QImage& after, const QRegion& region)
{
    // Both images must have the same size, since the size of the later one drives the loops.
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && !region.contains(QPoint(x, y)))
                return false;
        }
    }
    return true;
}

struct Rig {
    // Declared before the view so that it is destroyed after it: the view's items were created by
    // this engine.
    QQmlEngine engine;
    std::unique_ptr<OffscreenRestView> view;

    Rig()
    {
        QQmlComponent component(&engine);
        component.setData(scene, QUrl());
        view = std::make_unique<OffscreenRestView>(qobject_cast<QQuickItem*>(component.create()));
        view->resize(viewSize);
    }

    QQuickItem* find(const char* name) const
    {
        return view->item().findChild<QQuickItem*>(QString::fromLatin1(name));
    }
};

} // namespace

void OffscreenDamageTest::initTestCase()
{
    // Qt takes the graphics API only before the first QQuickWindow is made, so this cannot move
    // into a test.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void OffscreenDamageTest::firstFrameAndNewSizeAreWhole()
{
    Rig rig;
    QCOMPARE(rig.view->render(), QRegion(QRect(QPoint(0, 0), viewSize)));
    QCOMPARE(rig.view->frame().size(), viewSize);
    QCOMPARE(rig.view->frame().pixel(5, 5), qRgb(0x33, 0x66, 0x99));
    // With nothing altered since the last render the region must be empty, not the whole frame
    // again.
    QCOMPARE(rig.view->render(), QRegion());
    rig.view->resize(QSize(200, 100));
    QCOMPARE(rig.view->render(), QRegion(QRect(0, 0, 200, 100)));
}

void OffscreenDamageTest::changes_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("scale");

    const QVariant moved(100);
    const QVariant text(QStringLiteral("0:19"));
    QTest::newRow("a square moves") << QByteArray("square") << QByteArray("x") << moved << 1;
    QTest::newRow("a square changes colour")
        << QByteArray("square") << QByteArray("color") << QVariant(QColor(Qt::red)) << 1;
    QTest::newRow("a text changes") << QByteArray("label") << QByteArray("text") << text << 1;
    QTest::newRow("a veil over everything")
        << QByteArray("veil") << QByteArray("visible") << QVariant(true) << 1;
    QTest::newRow("a square moves at scale 2")
        << QByteArray("square") << QByteArray("x") << moved << 2;
    QTest::newRow("a text changes at scale 2")
        << QByteArray("label") << QByteArray("text") << text << 2;
}

void OffscreenDamageTest::changes()
{
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(int, scale);
    Rig rig;
    rig.view->setScale(scale);
    QCOMPARE(rig.view->render(), QRegion(QRect(QPoint(0, 0), viewSize * scale)));
    // A deep copy keeps the first frame's pixels whatever the view does with its own image in the
    // next render.
    const QImage before = rig.view->frame().copy();
    rig.find(item.constData())->setProperty(property.constData(), value);
    const QRegion region = rig.view->render();
    const QImage after = rig.view->frame();
    const QRect changed = changedBetween(before, after);
    // Without this a property that did not take effect would let the checks below pass on two
    // equal frames.
    QVERIFY(!changed.isEmpty());
    QVERIFY(coversChanges(before, after, region));
    // Whole cells around the change, nothing far from it.
    const int cell = DamageProbe::cellSize * scale;
    // The square moving from x 20 to 100 changes columns 20 to 111 at scale 1, and the region may
    // reach one cell beyond that on each side. At scale 2 both the change and the cell double in
    // pixels.
    QVERIFY2(changed.adjusted(-cell, -cell, cell, cell).contains(region.boundingRect()),
             qPrintable(QStringLiteral("changed %1,%2 %3x%4, told %5 rects")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())
                            .arg(region.rectCount())));
    QCOMPARE(rig.view->render(), QRegion());
}

QTEST_MAIN(OffscreenDamageTest)
#include "tst_offscreen_damage.moc"
