#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/settings/RisingLines.h"
#include "ui/settings/RisingLinesModel.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <cmath>
#include <memory>

// A statically linked QML plugin has to be imported by the program, or the engine may not find the
// module the rig's QML names.
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_SettingsPlugin)

namespace {

// The about page's rising view alone, 380 wide, in a window of its own.
struct RisingRig {
    RisingRig()
    {
        QQmlComponent component(&qml.engine());
        component.setData(R"(
            import QtQuick
            import Kovani.Settings
            Window {
                property alias lines: view
                width: 420
                height: 220
                RisingLines {
                    id: view
                    x: 20
                    y: 20
                    width: 380
                }
            })",
                          QUrl(QStringLiteral("qrc:/test/RisingRig.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            qFatal("%s", qPrintable(component.errorString()));
        view = window->property("lines").value<QQuickItem*>();
        view->setProperty("paragraphs", RisingLines::aboutParagraphs(false));
        lines = view->findChild<RisingLinesModel*>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window did not show");
    }

    // Waits for that many frames to be drawn; false when the window stops drawing.
    bool frames(int count) const
    {
        // The spy is new on each call, so frames drawn earlier do not count. The 1000 ms limit
        // applies to each wait, not to the whole count.
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        while (swapped.count() < count) {
            if (!swapped.wait(1000))
                return false;
        }
        return true;
    }

    Appearance appearance;
    QmlHost qml{appearance};
    // Owns the whole item tree. The two raw pointers below point into it and die with it.
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* view = nullptr;
    RisingLinesModel* lines = nullptr;
};

// How far apart two offsets are, on a loop of that period.
double apart(double a, double b, double period)
{
    // With a period of 100, offsets 1 and 99 give d = 98, and the shorter way round is 100 - 98 =
    // 2.
    const double d = std::fmod(std::abs(a - b), period);
    return std::min(d, period - d);
}

} // namespace

class RisingLinesViewTest : public QObject {
    Q_OBJECT

private slots:
    void laysOutOnlyWhenBuiltOrResized();
    void risesAtMostTenPerSecond();
    void releaseAcrossAPeriodDoesNotJump();
};

void RisingLinesViewTest::laysOutOnlyWhenBuiltOrResized()
{
    RisingRig rig;
    QVERIFY(rig.lines);
    QVERIFY(!rig.lines->rows().isEmpty());
    QTRY_VERIFY(rig.lines->period() > 1);
    // Both spies start once the period is known, so the first layout is not counted.
    QSignalSpy layouts(rig.lines, &RisingLinesModel::rowsChanged);
    QSignalSpy moves(rig.lines, &RisingLinesModel::shownOffsetChanged);

    QVERIFY(rig.frames(12));
    // Half the frames is enough: the check is that the text moves, not that it keeps pace with the
    // display.
    QVERIFY(moves.count() >= 6);
    QCOMPARE(layouts.count(), 0);

    rig.view->setWidth(200);
    // Read with no wait in between, so the new width must be laid out within setWidth(). The count
    // after six more frames shows that drawing adds no further layout.
    QCOMPARE(layouts.count(), 1);
    QVERIFY(rig.frames(6));
    QCOMPARE(layouts.count(), 1);
}

void RisingLinesViewTest::risesAtMostTenPerSecond()
{
    RisingRig rig;
    QTRY_VERIFY(rig.lines->period() > 1);
    QElapsedTimer clock;
    clock.start();
    double lastTime = 0;
    double lastOffset = rig.lines->shownOffset();
    double worst = 0;
    int steps = 0;
    connect(rig.lines, &RisingLinesModel::shownOffsetChanged, this, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const double moved = apart(rig.lines->shownOffset(), lastOffset, rig.lines->period());
        worst = std::max(worst, moved - RisingLines::risePerSecond * (now - lastTime));
        lastTime = now;
        lastOffset = rig.lines->shownOffset();
        ++steps;
    });
    QVERIFY(rig.frames(20));
    QVERIFY(steps >= 10);
    QVERIFY2(worst < 0.05, qPrintable(QString::number(worst)));
}

void RisingLinesViewTest::releaseAcrossAPeriodDoesNotJump()
{
    RisingRig rig;
    QTRY_VERIFY(rig.lines->period() > 1);
    const double period = rig.lines->period();
    QVERIFY(rig.frames(3));

    // Just after the start the offset is a little below 0, so a drag down wraps it round.
    const QPoint from = rig.view->mapToScene(QPointF(190, 60)).toPoint();
    QTest::mousePress(rig.window.get(), Qt::LeftButton, {}, from);
    for (int dy = 5; dy <= 40; dy += 5)
        QTest::mouseMove(rig.window.get(), from + QPoint(0, dy));
    QTRY_VERIFY(rig.lines->dragging());
    const double held = rig.lines->shownOffset();
    // Proves that the drag really wrapped, without which the rest would test nothing. With a
    // period of 400, an offset of -1 moved down by 40 would be 39, shown as 39 - 400 = -361, well
    // below -200.
    QVERIFY2(held < -period / 2, qPrintable(QString::number(held)));

    QTest::mouseRelease(rig.window.get(), Qt::LeftButton, {}, from + QPoint(0, 40));
    QVERIFY(!rig.lines->dragging());
    QVERIFY2(apart(rig.lines->shownOffset(), held, period) < 0.5,
             qPrintable(QStringLiteral("%1 after %2").arg(rig.lines->shownOffset()).arg(held)));

    // It rises on from there.
    QTest::qWait(300);
    QVERIFY(rig.frames(1));
    // Rising lowers the offset, so the difference is positive. About 300 ms at ten per second
    // gives 3; the upper bound leaves room for a slow machine. Plain subtraction will do, as the
    // drag left the offset far from the next wrap.
    const double risen = held - rig.lines->shownOffset();
    QVERIFY2(risen > 1 && risen < 10, qPrintable(QString::number(risen)));
}

QTEST_MAIN(RisingLinesViewTest)
#include "tst_rising_lines_view.moc"
