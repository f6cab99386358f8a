#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/CountdownArc.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

std::unique_ptr<QQuickWindow> ringWindow(QmlHost& qml, qreal progress, QPointF at)
{
    QQmlComponent component(&qml.engine());
    component.setData(R"(
        import QtQuick
        import Kovani.Overlay
        Window {
            width: 300
            height: 300
            color: "black"
            CountdownArc {
                objectName: "arc"
                property point at
                x: at.x
                y: at.y
                width: 240
                height: 240
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/CountdownArcRig.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        qWarning().noquote() << component.errorString();
    else {
        auto* arc = window->findChild<CountdownArc*>(QStringLiteral("arc"));
        arc->setProperty("at", at);
        arc->setProgress(progress);
    }
    return window;
}

int largestDifference(const QImage& one, const QImage& other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

// What the window last sent to the screen. A software renderer draws again only what changed,
// which QQuickWindow::grabWindow would not show: it draws the whole scene afresh.
QImage shown(QQuickWindow& window)
{
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool drawn(QQuickWindow& window)
{
    bool swapped = false;
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    const bool done = QTest::qWaitFor([&swapped] { return swapped; });
    QObject::disconnect(connection);
    return done;
}

} // namespace

// The ring is drawn in squares along the circle, and each second only those where the arc's end
// moved are drawn again: after a rest's seconds it must look as a ring drawn at once would.
class CountdownArcTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondsLookAsDrawnAtOnce_data();
    void secondsLookAsDrawnAtOnce();

private:
    Appearance m_appearance;
    QmlHost m_qml{m_appearance};
};

// The renderer that draws again only what changed, as on a machine without a graphics driver.
void CountdownArcTest::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void CountdownArcTest::secondsLookAsDrawnAtOnce_data()
{
    QTest::addColumn<int>("restSeconds");
    QTest::addColumn<int>("secondsPassed");
    QTest::addColumn<QPointF>("at");
    const QPointF whole(30, 30);
    QTest::newRow("short rest, first seconds") << 20 << 3 << whole;
    QTest::newRow("short rest, past half") << 20 << 13 << whole;
    QTest::newRow("long rest") << 300 << 7 << whole;
    QTest::newRow("to the end") << 20 << 20 << whole;
    // A ring centred in a column of odd width stands between two pixels.
    QTest::newRow("half a pixel in, to the end") << 20 << 20 << QPointF(30.5, 30);
    QTest::newRow("half a pixel in, long rest") << 300 << 9 << QPointF(30.5, 30.5);
}

void CountdownArcTest::secondsLookAsDrawnAtOnce()
{
    QFETCH(int, restSeconds);
    QFETCH(int, secondsPassed);
    QFETCH(QPointF, at);
    const std::unique_ptr<QQuickWindow> ticking = ringWindow(m_qml, 1, at);
    QVERIFY(ticking);
    ticking->show();
    QVERIFY(QTest::qWaitForWindowExposed(ticking.get()));
    auto* arc = ticking->findChild<CountdownArc*>(QStringLiteral("arc"));
    for (int second = 1; second <= secondsPassed; ++second) {
        arc->setProgress(double(restSeconds - second) / restSeconds);
        QVERIFY(drawn(*ticking));
    }
    const QImage stepped = shown(*ticking);

    const qreal progress = double(restSeconds - secondsPassed) / restSeconds;
    const std::unique_ptr<QQuickWindow> fresh = ringWindow(m_qml, progress, at);
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    const QImage freshShown = shown(*fresh);
    QCOMPARE(stepped.size(), freshShown.size());
    QCOMPARE(largestDifference(stepped, freshShown), 0);

    // And that picture is the ring: lit from twelve o'clock clockwise for the time left, the
    // faint track elsewhere, with no square missing.
    const QImage whole = fresh->grabWindow();
    const qreal ratio = fresh->effectiveDevicePixelRatio();
    const QPointF centre = at + QPointF(120, 120);
    const qreal radius = 120 - 1.5;
    constexpr int samples = 72;
    for (int i = 0; i < samples; ++i) {
        const qreal share = (i + 0.5) / samples; // clockwise from the top
        const qreal angle = 2 * M_PI * share;
        const QPointF at = centre + radius * QPointF(std::sin(angle), -std::cos(angle));
        const int grey = qGray(whole.pixel((at * ratio).toPoint()));
        if (std::abs(share - progress) < 0.03)
            continue; // the round end
        if (share < progress)
            QVERIFY2(grey > 150, qPrintable(QStringLiteral("lit at %1: %2").arg(share).arg(grey)));
        else
            QVERIFY2(grey > 30 && grey < 120,
                     qPrintable(QStringLiteral("track at %1: %2").arg(share).arg(grey)));
    }
}

QTEST_MAIN(CountdownArcTest)
#include "tst_countdown_arc.moc"
