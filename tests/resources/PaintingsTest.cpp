// The painted backgrounds must reach the application as resources, decode, and be large enough
// to fill a 1440p screen without being scaled up.
#include <QFile>
#include <QImage>
#include <QTest>

class PaintingsTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAtFullSize_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"RestMist", "RestRiver", "RestSnow", "RestDusk"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void decodesAtFullSize()
    {
        QFETCH(QString, name);
        const QString path = QStringLiteral(":/paintings/") + name + QStringLiteral(".jpg");
        QFile file(path);
        QVERIFY2(file.exists(), qPrintable(path));
        // The overlay decodes the picture on every screen; a bloated file shows as a pause.
        QCOMPARE_LT(file.size(), 1500 * 1000);

        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE_GE(image.width(), 2560);
        QCOMPARE_GE(image.height(), 1440);
        QCOMPARE(image.width() * 9, image.height() * 16);
    }
};

QTEST_MAIN(PaintingsTest)
#include "PaintingsTest.moc"
