/*
 * Each row pairs two small painted images with the exact list of rectangles that
 * FrameDamage::between must return for them. The data function builds the images through frame(),
 * and the test body makes the one call and compares the lists, so the order of the rectangles
 * counts too. A new case needs a row and nothing else.
 */
#include "ui/layershell/FrameDamage.h"

#include <QPainter>
#include <QTest>

// The compositor is told only what changed between two frames of a rest surface.
class FrameDamageTest : public QObject {
    Q_OBJECT

private slots:
    void between_data();
    void between();
};

namespace {

constexpr QSize frameSize(64, 48);

QImage frame(const QList<QRect>& painted)
{
    QImage image(frameSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const QRect& rect : painted)
        painter.fillRect(rect, Qt::white);
    return image;
}

} // namespace

void FrameDamageTest::between_data()
{
    QTest::addColumn<QImage>("before");
    QTest::addColumn<QImage>("after");
    QTest::addColumn<QList<QRect>>("damage");

    const QRect whole(QPoint(0, 0), frameSize);
    QTest::newRow("the same frame") << frame({}) << frame({}) << QList<QRect>{};
    QTest::newRow("no frame before") << QImage() << frame({}) << QList<QRect>{whole};
    // The smaller image is left unfilled: the sizes differ, so the expected answer is the whole
    // new frame whatever its pixels hold.
    QTest::newRow("another size before")
        << QImage(QSize(32, 32), QImage::Format_RGB32) << frame({}) << QList<QRect>{whole};
    QTest::newRow("one pixel") << frame({}) << frame({QRect(5, 7, 1, 1)})
                               << QList<QRect>{QRect(5, 7, 1, 1)};
    QTest::newRow("the first and last pixels of the frame")
        << frame({}) << frame({QRect(0, 0, 1, 1), QRect(63, 47, 1, 1)})
        << QList<QRect>{QRect(0, 0, 1, 1), QRect(63, 47, 1, 1)};
    // The rows 10–13 and 12–17 overlap, so one rectangle is expected: columns 2 to 44 make it 43
    // wide, rows 10 to 17 make it 8 high.
    QTest::newRow("two changes in a band of rows, as wide as both")
        << frame({}) << frame({QRect(2, 10, 3, 4), QRect(40, 12, 5, 6)})
        << QList<QRect>{QRect(2, 10, 43, 8)};
    QTest::newRow("two bands with same rows between")
        << frame({QRect(0, 0, 10, 10)}) << frame({QRect(0, 0, 10, 5), QRect(20, 30, 4, 4)})
        << QList<QRect>{QRect(0, 5, 10, 5), QRect(20, 30, 4, 4)};
}

void FrameDamageTest::between()
{
    QFETCH(QImage, before);
    QFETCH(QImage, after);
    QFETCH(QList<QRect>, damage);
    QCOMPARE(FrameDamage::between(before, after), damage);
}

QTEST_GUILESS_MAIN(FrameDamageTest)
#include "tst_frame_damage.moc"
