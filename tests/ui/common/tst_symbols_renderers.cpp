/*
 * Draws one scene of tinted symbols for comparison between renderers, with the program playing two
 * parts. Started normally, it runs the test under Xvfb, and the test hands the "--grab" word to
 * RendererPictures::expectAlike. Started with that word and a file name, it shows the scene, waits
 * for it to settle, saves a picture and exits with 0 on success or 1 on failure.
 */
#include "platform/x11/XvfbTestMain.h"
#include "support/RendererPictures.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// The module is linked in statically, and this reference makes its plugin part of the program; the
// scene's import of Kovani.Common depends on it.
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)

namespace {

// The test and main() must use the same word, so it is kept in one place.
const QString grabMode = QStringLiteral("--grab");

// Our symbols tinted as the panel and settings show them, in sizes and colours of both themes.
const char* const scene = R"(
    import QtQuick
    import Kovani.Common
    Window {
        width: 320
        height: 80
        color: "#f4f4f2"
        Row {
            x: 8; y: 8; spacing: 10
            Repeater {
                model: [["eye", "#1f6feb", 16], ["figure.walk", "#c2410c", 16],
                        ["bell", "black", 12], ["pause.fill", "#6b7280", 24],
                        ["checkmark.circle.fill", "#16a34a", 20], ["chart.bar", "#7c3aed", 18],
                        ["arrow.down.circle", "#0f766e", 22], ["info.circle", "#111827", 14]]
                Symbol { name: modelData[0]; color: modelData[1]; size: modelData[2] }
            }
        }
        Rectangle {
            x: 8; y: 40; width: 300; height: 32; color: "#1c1c1e"
            Row {
                x: 6; y: 4; spacing: 10
                Symbol { name: "eye.fill"; color: "white"; size: 24 }
                Symbol { name: "checkmark.circle.fill"; color: "#0a84ff"; second: "white"; size: 24 }
                Symbol { name: "photo.on.rectangle"; color: "#ebebf5"; size: 20 }
            }
        }
    })";

// Expects the picture's file name in argv[2]; main() checks the count before calling.
int grabScene(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Appearance appearance;
    QmlHost qml{appearance};
    QQmlComponent component(&qml.engine());
    // The QML comes from memory, so the address serves as its base for relative names and in error
    // messages.
    component.setData(scene, QUrl(QStringLiteral("qrc:/test/SymbolsRig.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        qWarning().noquote() << component.errorString();
        return 1;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    // Symbols are made when first drawn: wait until two grabs in a row agree.
    QImage last;
    // At most 100 rounds of 100 ms, so about ten seconds before the latest grab is saved as it is.
    for (int round = 0; round < 100; ++round) {
        QTest::qWait(100);
        const QImage now = window->grabWindow();
        // Early grabs can agree merely because no symbol is drawn yet. The first round that may
        // end the wait is number 3, the fourth grab, after at least 400 ms.
        if (round >= 3 && now == last)
            break;
        last = now;
    }
    return last.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}

} // namespace

// Tinted symbols look the same drawn by Qt Quick's software renderer and by OpenGL.
class SymbolsRenderersTest : public QObject {
    Q_OBJECT

private slots:
    void sameUnderBothRenderers();
};

void SymbolsRenderersTest::sameUnderBothRenderers()
{
    RendererPictures::expectAlike(grabMode, 3);
}

int main(int argc, char** argv)
{
    // This has to come before the Xvfb run: grabScene makes its own QGuiApplication, and a process
    // can have just one at a time.
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == grabMode)
        return grabScene(argc, argv);
    return runUnderXvfb<SymbolsRenderersTest>(argc, argv);
}

#include "tst_symbols_renderers.moc"
