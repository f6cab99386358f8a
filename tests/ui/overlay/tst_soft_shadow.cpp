#include "ui/overlay/SoftShadow.h"

#include <QTest>

// The shadow of an opaque block: as dark as asked under it, fading out beyond its edges, centred.
class SoftShadowTest : public QObject {
    Q_OBJECT

private slots:
    void shadowOfBlock_data();
    void shadowOfBlock();
};

void SoftShadowTest::shadowOfBlock_data()
{
    QTest::addColumn<QSize>("block");
    QTest::addColumn<int>("margin");
    QTest::addColumn<qreal>("blur");
    QTest::newRow("wide row of buttons") << QSize(420, 90) << 16 << 10.0;
    QTest::newRow("odd sizes") << QSize(301, 57) << 15 << 10.0;
    QTest::newRow("twice the pixels") << QSize(840, 180) << 32 << 20.0;
}

void SoftShadowTest::shadowOfBlock()
{
    QFETCH(QSize, block);
    QFETCH(int, margin);
    QFETCH(qreal, blur);
    QImage picture(block, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const qreal strength = 0.35;

    const QImage shadow = SoftShadow::shadowOf(picture, blur, strength, margin);

    QCOMPARE(shadow.size(), block + QSize(2 * margin, 2 * margin));
    const auto alphaAt = [&](int x, int y) { return qAlpha(shadow.pixel(x, y)); };
    const int middleY = shadow.height() / 2;
    QVERIFY(qAbs(alphaAt(shadow.width() / 2, middleY) - qRound(strength * 255)) <= 2);
    QCOMPARE(alphaAt(0, 0), 0);
    QCOMPARE(alphaAt(shadow.width() - 1, shadow.height() - 1), 0);
    // Soft at the block's edge: lighter than the middle, darker than the far margin.
    const int edge = alphaAt(margin, middleY);
    QVERIFY2(edge > 10 && edge < alphaAt(shadow.width() / 2, middleY) - 10,
             qPrintable(QString::number(edge)));
    // Centred: the left and right edges fade alike.
    for (int inset : {0, margin / 2, margin})
        QVERIFY(qAbs(alphaAt(inset, middleY) - alphaAt(shadow.width() - 1 - inset, middleY)) <= 12);
}

QTEST_GUILESS_MAIN(SoftShadowTest)
#include "tst_soft_shadow.moc"
