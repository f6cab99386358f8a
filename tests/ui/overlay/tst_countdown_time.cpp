/*
 * Renders one window with a plain Text in its left half and a CountdownTime in its right, both
 * given the same string, then grabs it and compares where the bright pixels lie and how many there
 * are. Both halves come from the same frame, so scale and backdrop are equal and the Text's ink
 * serves as the reference. Each data row repeats this with a fresh engine and window.
 */
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

// Width of one half in logical pixels. It must equal the 300 written in the QML below, or the
// cells would cut through the drawings.
constexpr int cell = 300;

// Where the bright pixels of one cell of the grab are, and how many there are.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink inkIn(const QImage& grab, int column, qreal ratio)
{
    Ink ink;
    // Both edges are rounded to device pixels by the same formula, so neighbouring cells meet
    // without overlap: at ratio 1.5, column 1 covers x from 450 up to 900.
    const int left = qRound(column * cell * ratio);
    const int right = qRound((column + 1) * cell * ratio);
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(grab.pixel(x, y)) < 128)
                continue;
            // Stored relative to the cell, so that boxes of different columns compare directly.
            // Uniting with the initial null box gives just the first pixel.
            ink.box |= QRect(x - left, y, 1, 1);
            ++ink.pixels;
        }
    }
    return ink;
}

} // namespace

// The ring's time, drawn from characters made once, against Qt's own text at the same size and
// place: the same digits, where they should be, at every scale.
class CountdownTimeTest : public QObject {
    Q_OBJECT

private slots:
    void drawsLikeText_data();
    void drawsLikeText();
};

void CountdownTimeTest::drawsLikeText_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("seconds") << QStringLiteral("0:07");
    QTest::newRow("minutes") << QStringLiteral("12:59");
    QTest::newRow("ended") << QStringLiteral("0:00");
}

void CountdownTimeTest::drawsLikeText()
{
    QFETCH(QString, time);
    Appearance appearance;
    QmlHost qml{appearance};
    QQmlComponent component(&qml.engine());
    component.setData(R"(
        import QtQuick
        import Kovani.Overlay
        Window {
            property string time
            width: 600
            height: 160
            color: "black"
            Item {
                width: 300
                height: 160
                Text {
                    anchors.centerIn: parent
                    text: time
                    color: "white"
                    font.pixelSize: 68
                    font.weight: Font.Medium
                }
            }
            Item {
                x: 300
                width: 300
                height: 160
                CountdownTime {
                    anchors.centerIn: parent
                    text: time
                    pixelSize: 68
                }
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/CountdownTimeRig.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    window->setProperty("time", time);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const qreal ratio = window->effectiveDevicePixelRatio();
    const QImage grab = window->grabWindow();
    const Ink text = inkIn(grab, 0, ratio);
    const Ink ours = inkIn(grab, 1, ratio);
    // Two empty boxes would agree with each other, so the reference must have drawn something.
    QVERIFY(text.pixels > 0);
    // Two logical pixels of tolerance, rounded up in device pixels: 3 at ratio 1.25.
    const int slack = qCeil(2 * ratio);
    for (auto [theirs, mine] :
         {std::pair{text.box.left(), ours.box.left()},
          std::pair{text.box.right(), ours.box.right()}, std::pair{text.box.top(), ours.box.top()},
          std::pair{text.box.bottom(), ours.box.bottom()}}) {
        QVERIFY2(qAbs(theirs - mine) <= slack,
                 qPrintable(QStringLiteral("Qt's text %1, ours %2").arg(theirs).arg(mine)));
    }
    // Whole-number division: 1234 reference pixels allow a difference of 123.
    QVERIFY2(qAbs(ours.pixels - text.pixels) <= text.pixels / 10,
             qPrintable(
                 QStringLiteral("%1 against %2 bright pixels").arg(ours.pixels).arg(text.pixels)));
}

QTEST_MAIN(CountdownTimeTest)
#include "tst_countdown_time.moc"
