#include "ui/common/QmlHost.h"
#include "ui/overlay/CountdownArc.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

std::unique_ptr<QQuickWindow> ringWindow(QmlHost& qml, qreal progress)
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
                x: 30
                y: 30
                width: 240
                height: 240
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/CountdownArcRig.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        qWarning().noquote() << component.errorString();
    else
        window->findChild<CountdownArc*>(QStringLiteral("arc"))->setProgress(progress);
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

} // namespace

// The ring is drawn in squares along the circle, and each second only those where the arc's end
// moved are drawn again: after a rest's seconds it must look as a ring drawn at once would.
class CountdownArcTest : public QObject {
    Q_OBJECT

private slots:
    void secondsLookAsDrawnAtOnce_data();
    void secondsLookAsDrawnAtOnce();

private:
    QmlHost m_qml;
};

void CountdownArcTest::secondsLookAsDrawnAtOnce_data()
{
    QTest::addColumn<int>("restSeconds");
    QTest::addColumn<int>("secondsPassed");
    QTest::newRow("short rest, first seconds") << 20 << 3;
    QTest::newRow("short rest, past half") << 20 << 13;
    QTest::newRow("long rest") << 300 << 7;
    QTest::newRow("to the end") << 20 << 20;
}

void CountdownArcTest::secondsLookAsDrawnAtOnce()
{
    QFETCH(int, restSeconds);
    QFETCH(int, secondsPassed);
    const std::unique_ptr<QQuickWindow> ticking = ringWindow(m_qml, 1);
    QVERIFY(ticking);
    ticking->show();
    QVERIFY(QTest::qWaitForWindowExposed(ticking.get()));
    auto* arc = ticking->findChild<CountdownArc*>(QStringLiteral("arc"));
    ticking->grabWindow();
    for (int second = 1; second <= secondsPassed; ++second) {
        arc->setProgress(double(restSeconds - second) / restSeconds);
        ticking->grabWindow();
    }
    const QImage stepped = ticking->grabWindow();

    const qreal progress = double(restSeconds - secondsPassed) / restSeconds;
    const std::unique_ptr<QQuickWindow> fresh = ringWindow(m_qml, progress);
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    const QImage whole = fresh->grabWindow();
    QCOMPARE(stepped.size(), whole.size());
    QCOMPARE(largestDifference(stepped, whole), 0);

    // And that picture is the ring: lit from twelve o'clock clockwise for the time left, the
    // faint track elsewhere, with no square missing.
    const qreal ratio = fresh->effectiveDevicePixelRatio();
    const QPointF centre(150, 150);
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
