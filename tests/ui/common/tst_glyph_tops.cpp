#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// Texts drawn through the engine every window shares, at the scale the test runs at: a run of
// digits alone keeps the tops of its glyphs, as high as the same digits beside a taller letter.
class GlyphTopsTest : public QObject {
    Q_OBJECT

private slots:
    void digitsKeepTheirTops();
};

namespace {

// The first row, from the top, with ink in the given columns of the grab.
int topInk(const QImage& grab, int left, int right)
{
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(grab.pixel(x, y)) < 0xc0)
                return y;
        }
    }
    return -1;
}

} // namespace

void GlyphTopsTest::digitsKeepTheirTops()
{
    Appearance appearance;
    QmlHost qml{appearance};
    QQmlComponent component(&qml.engine());
    component.setData(R"(
        import QtQuick
        Window {
            width: 200
            height: 60
            color: "white"
            Text {
                objectName: "alone"
                x: 10; y: 10.3
                text: "0:00"
                font.pixelSize: 13
                color: Qt.rgba(0, 0, 0, 0.63)
            }
            Text {
                objectName: "beside"
                x: 100; y: 10.3
                text: "0:00d"
                font.pixelSize: 13
                color: Qt.rgba(0, 0, 0, 0.63)
            }
        })",
                      QUrl(QStringLiteral("qrc:/test/GlyphTops.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage grab = window->grabWindow();
    const qreal ratio = grab.width() / qreal(window->width());
    const auto* alone = window->findChild<QQuickItem*>(QStringLiteral("alone"));
    const int digitsWidth = qCeil(alone->width() * ratio);
    const int aloneTop = topInk(grab, qFloor(10 * ratio), qFloor(10 * ratio) + digitsWidth);
    const int besideTop = topInk(grab, qFloor(100 * ratio), qFloor(100 * ratio) + digitsWidth);
    QVERIFY(aloneTop >= 0);
    QCOMPARE(aloneTop, besideTop);
}

QTEST_MAIN(GlyphTopsTest)
#include "tst_glyph_tops.moc"
