#include "ui/common/SymbolImageProvider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class TestSymbolImageProvider : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsRequest_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<int>("side");
        QTest::addRow("square") << QSize(32, 32) << 32;
        // A side of zero or less counts as not given, so the other side decides. With neither
        // given the picture is 24 px, one pixel for each unit of the symbol grid.
        QTest::addRow("width only") << QSize(40, 0) << 40;
        QTest::addRow("height only") << QSize(-1, 20) << 20;
        QTest::addRow("oblong keeps the smaller side") << QSize(30, 20) << 20;
        QTest::addRow("nothing asked") << QSize() << 24;
    }

    void sizeFollowsRequest()
    {
        QFETCH(QSize, requested);
        QFETCH(int, side);
        SymbolImageProvider provider;
        QSize reported;
        const QImage image =
            provider.requestImage(QStringLiteral("eye?color=#ff0000"), &reported, requested);
        QCOMPARE(image.size(), QSize(side, side));
        // The engine learns the size through this pointer, so it must agree with the image
        // returned.
        QCOMPARE(reported, image.size());
    }

    void refusesWhatItCannotDraw_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addRow("unknown symbol") << "no.such.symbol";
        QTest::addRow("malformed name") << "../sounds/glass";
        // A colour that cannot be read refuses the whole picture; no other colour is put in its
        // place.
        QTest::addRow("bad colour") << "eye?color=#zz0000";
    }

    void refusesWhatItCannotDraw()
    {
        QFETCH(QString, id);
        SymbolImageProvider provider;
        // The size pointer may be null, and a refusal must cope with that.
        QVERIFY(provider.requestImage(id, nullptr, QSize(24, 24)).isNull());
    }

    // The addresses as QML writes them, colours pasted in with a raw or an encoded "#": both
    // must reach the provider intact.
    void servesQmlImages()
    {
        QQmlEngine engine;
        // The provider has to be registered before the component is created, since the images ask
        // for their addresses as they are made.
        SymbolImageProvider::install(engine);
        QQmlComponent component(&engine);
        // moc cannot read raw string literals, so the QML is written line by line.
        const QByteArray qml =
            "import QtQuick\n"
            "Window {\n"
            "    width: 144; height: 48; visible: true; color: \"#808080\"\n"
            "    Row {\n"
            "        Image {\n"
            "            objectName: \"disc\"\n"
            "            sourceSize: Qt.size(48, 48)\n"
            "            source: \"image://symbol/checkmark.circle.fill?color=\" + \"#34c759\" + "
            "\"&second=\" + \"#ffffff\"\n"
            "        }\n"
            "        Image {\n"
            "            objectName: \"encoded\"\n"
            "            sourceSize: Qt.size(48, 48)\n"
            "            source: \"image://symbol/pause.fill?color=%23d03020\"\n"
            "        }\n"
            "        Image {\n"
            "            objectName: \"widthOnly\"\n"
            "            sourceSize.width: 48\n"
            "            source: \"image://symbol/pause.fill?color=\" + Qt.rgba(0.2, 0.4, 0.8, 1)\n"
            "        }\n"
            "    }\n"
            "}\n";
        component.setData(qml, QUrl());
        // Declared after the engine and the component, so the window is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const char* name : {"disc", "encoded", "widthOnly"}) {
            auto* image = root->findChild<QObject*>(QLatin1String(name));
            QVERIFY(image);
            // An image need not be ready when the window is exposed, so this waits for each before
            // the grab.
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        }

        const QImage grab = window->grabWindow();
        // The row has no spacing and its images are 48 px wide, so they start at x = 0, 48 and 96.
        // One grid unit is two pixels.
        const auto at = [&](int x, int y) { return grab.pixelColor(x, y); };
        QCOMPARE(at(24, 8), QColor(0x34, 0xc7, 0x59));       // the disc
        QCOMPARE(at(21, 30), QColor(Qt::white));             // the check in it
        QCOMPARE(at(1, 1), QColor(0x80, 0x80, 0x80));        // around it, the window shows
        QCOMPARE(at(48 + 16, 24), QColor(0xd0, 0x30, 0x20)); // left bar of the pause
        QCOMPARE(at(48 + 24, 24), QColor(0x80, 0x80, 0x80)); // between the bars
        // Qt.rgba(0.2, 0.4, 0.8, 1) pasted into the address becomes "#3366cc", which is 51, 102,
        // 204. The bar sits at the same offset as in the second image, so giving the width alone
        // still yielded a 48 px picture.
        QCOMPARE(at(96 + 16, 24), QColor(51, 102, 204));
    }
};

QTEST_MAIN(TestSymbolImageProvider)
#include "tst_symbol_image_provider.moc"
