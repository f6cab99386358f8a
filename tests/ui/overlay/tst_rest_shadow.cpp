/*
 * Builds small QML scenes around RestShadow and checks where the shadow's dark pixels fall and
 * that remaking a shadow leaves the keyboard focus alone. Both tests compile inline QML with the
 * engine of a QmlHost, then put the root item into an OffscreenRestView or, for one row, a window
 * on screen. The first test measures a grabbed picture; the second changes the shadow's key, waits
 * for shadowMade and then looks at the focus.
 */
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/layershell/OffscreenRestView.h"
#include "ui/overlay/SoftShadow.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Statically linked QML plugins have to be named in the program, or the engine cannot resolve
// imports such as Kovani.Overlay below.
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

// A shadowed white block on grey, at the scale the test runs at, in a window on screen and in a
// view drawn offscreen that is never shown: the shadow lies around the block, as far left as right
// and a little lower, never off to one side.
class RestShadowTest : public QObject {
    Q_OBJECT

private slots:
    void shadowSitsUnderItsContent_data();
    void shadowSitsUnderItsContent();
    void offscreenShadowKeepsTheKeyboardFocus();
};

void RestShadowTest::shadowSitsUnderItsContent_data()
{
    QTest::addColumn<bool>("offscreen");
    QTest::newRow("window on screen") << false;
    QTest::newRow("drawn offscreen") << true;
}

void RestShadowTest::shadowSitsUnderItsContent()
{
    QFETCH(bool, offscreen);
    Appearance appearance;
    QmlHost qml{appearance};
    QQmlComponent component(&qml.engine());
    // The block covers x 150 to 250 and y 120 to 160, the numbers the margins are measured from
    // further down.
    component.setData(R"(
        import QtQuick
        import Kovani.Overlay
        Rectangle {
            width: 400
            height: 300
            color: "#808080"
            RestShadow {
                x: 150
                y: 120
                width: 100
                height: 40
                key: "block"
                Rectangle { width: 100; height: 40; color: "white" }
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/RestShadowRig.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    std::unique_ptr<OffscreenRestView> view;
    std::unique_ptr<QQuickWindow> window;
    if (offscreen) {
        view = std::make_unique<OffscreenRestView>(item);
        view->resize(QSize(400, 300));
    } else {
        window = std::make_unique<QQuickWindow>();
        // The two parents do different work: the object parent deletes the item along with the
        // window, and the visual parent gets it drawn.
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        window->resize(400, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The darkened pixels, in logical coordinates.
    const auto shade = [&] {
        // The view is never shown, so each look at it has to draw a fresh frame first.
        if (offscreen)
            view->render();
        const QImage grab = offscreen ? view->frame() : window->grabWindow();
        // Pixels of the grab per logical unit. At a scale of 2 the grab is 800 wide, the ratio is
        // 2, and pixel 300 lies at 150.
        const qreal ratio = grab.width() / 400.0;
        QRectF box;
        for (int y = 0; y < grab.height(); ++y) {
            for (int x = 0; x < grab.width(); ++x) {
                // The grey ground is 128 and the block 255, so only pixels below 116 count as
                // shadow. The margin of 12 leaves out the faintest part of the fade.
                if (qGray(grab.pixel(x, y)) < 0x80 - 12)
                    box |= QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio);
            }
        }
        return box;
    };
    // The shadow may not be in the first frame, so the grab is repeated until something dark
    // appears.
    QTRY_VERIFY(!shade().isEmpty());
    const QRectF box = shade();
    const qreal left = 150 - box.left();
    const qreal right = box.right() - 250;
    const qreal above = 120 - box.top();
    const qreal below = box.bottom() - 160;
    const QString where = QStringLiteral("%1 left, %2 right, %3 above, %4 below")
                              .arg(left)
                              .arg(right)
                              .arg(above)
                              .arg(below);
    QVERIFY2(left > 0 && right > 0 && above > 0 && below > 0, qPrintable(where));
    QVERIFY2(qAbs(left - right) <= 3, qPrintable(where));
    // The shadow may reach up to 8 further below than above, but at most 1 less: 10 above and 14
    // below passes, 14 above and 10 below does not.
    QVERIFY2(below >= above - 1 && below - above <= 8, qPrintable(where));
}

// Drawing the shadow's source offscreen lends it to another window for a moment; a button in it
// that has the keyboard keeps it.
void RestShadowTest::offscreenShadowKeepsTheKeyboardFocus()
{
    Appearance appearance;
    QmlHost qml{appearance};
    QQmlComponent component(&qml.engine());
    component.setData(R"(
        import QtQuick
        import Kovani.Overlay
        Item {
            width: 400
            height: 300
            property alias key: shadow.key
            RestShadow {
                id: shadow
                width: 100
                height: 40
                key: "first"
                Rectangle { objectName: "button"; width: 100; height: 40; focus: true }
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/RestShadowFocusRig.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    OffscreenRestView view(item);
    view.resize(QSize(400, 300));
    // A window that is never shown gets no focus from the desktop. This event stands in for it, so
    // that the item with focus set becomes the active one.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&view.window(), &focusIn);
    auto* button = item->findChild<QQuickItem*>(QStringLiteral("button"));
    QVERIFY(button);
    QTRY_VERIFY(button->hasActiveFocus());

    auto* shadow = item->findChild<SoftShadow*>();
    QVERIFY(shadow);
    QSignalSpy made(shadow, &SoftShadow::shadowMade);
    item->setProperty("key", QStringLiteral("second"));
    // Only a signal that arrives during the wait counts, so the new shadow has to be made from the
    // event loop, after the key has changed.
    QVERIFY(made.wait());
    // Along with anything the drawing put off.
    QCoreApplication::processEvents();
    QVERIFY(button->hasActiveFocus());
    // The button's own flag and the window's record of its focus item must agree after the loan.
    QCOMPARE(view.window().activeFocusItem(), button);
}

QTEST_MAIN(RestShadowTest)
#include "tst_rest_shadow.moc"
