/*
 * Tests ImageStore both through its static decoders, which take a path and return a picture or
 * null, and through requests on an instance, which return null at first, announce the result by
 * signal and later answer from a cache. The helpers before the class build PNG and icon files byte
 * by byte, so that a small file can declare a huge picture or hold many frames. HEIC files come
 * from the heif-enc tool, and some are then patched in place to declare sizes that must be
 * refused. Cases that need that tool or the shared fixtures skip when these are absent.
 */
#include "AerialFixtures.h"
#include "backgrounds/ImageStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

namespace {

// Returns an empty string when the fixtures are absent, which orientation() takes as the sign to
// skip.
QString imageFixture(const QString& name)
{
    const QString fixtures = AerialFixtures::sharedFixtures();
    return fixtures.isEmpty() ? QString() : fixtures + "/images/" + name;
}

// How far two pictures are apart, from 0 (same) to 255, on a small copy of each.
int meanDifference(const QImage& a, const QImage& b)
{
    // scaled() ignores the aspect ratio by default, so a full picture and a thumbnail both end up
    // at 36 by 24 and can be compared pixel by pixel. With one grey byte per pixel, the column is
    // also the index into the scan line.
    const QSize size(36, 24);
    const QImage x = a.scaled(size).convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.scaled(size).convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column)
            sum += std::abs(x.constScanLine(row)[column] - y.constScanLine(row)[column]);
    }
    // The division by 864 pixels drops the fraction: a sum of 10367 gives 11 and passes a limit of
    // "less than 12", 10368 gives 12 and fails.
    return int(sum / (qint64{size.width()} * size.height()));
}

QImage solid(QSize size, Qt::GlobalColor color)
{
    // A new QImage holds uninitialised pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray bytesOf(std::initializer_list<char> list)
{
    // The length is passed along because the bytes may contain zeros, at which a plain C string
    // would end.
    return {list.begin(), qsizetype(list.size())};
}

// The checksum that PNG chunks carry, worked out bit by bit from the low end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        // Without the cast a char such as 0x89 could be sign-extended and disturb the upper 24
        // bits.
        crc ^= quint8(byte);
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray bigEndian32(quint32 value)
{
    // Each cast keeps the low eight bits: 12288, which is 0x3000, becomes 00 00 30 00.
    return bytesOf({char(value >> 24), char(value >> 16), char(value >> 8), char(value)});
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // The length counts the data alone, while the checksum covers type and data. An empty IEND
    // chunk thus has length 0 but still a checksum.
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(crc32(type + data));
}

// A black one-bit PNG of that size: a few kilobytes for any number of pixels.
QByteArray blankPng(int side)
{
    const QByteArray header =
        bigEndian32(side) + bigEndian32(side) + QByteArray("\x01\x00\x00\x00\x00", 5);
    // Every row is one filter byte plus its pixels at eight to a byte, rounded up. A side of 6000
    // gives 751 bytes per row, a side of 8100 gives 1014.
    const QByteArray rows = QByteArray((1 + (side + 7) / 8) * qsizetype(side), '\0');
    // qCompress puts a four-byte length before the zlib stream; PNG wants the bare stream, so
    // those four bytes are cut off.
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", {});
}

// An icon file of many pictures: `small` of one pixel, then one of two by two.
QByteArray icons(int small)
{
    QList<QByteArray> pictures;
    // The loop runs once more than `small`, and that last round makes the larger picture: icons(3)
    // holds four pictures.
    for (int i = 0; i <= small; ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        solid(i < small ? QSize(1, 1) : QSize(2, 2), Qt::red).save(&buffer, "PNG");
        pictures.append(png);
    }
    // Icon files store their numbers low byte first, the reverse of PNG.
    const auto little16 = [](int v) { return bytesOf({char(v), char(v >> 8)}); };
    const auto little32 = [](quint32 v) {
        return bytesOf({char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
    };
    QByteArray file = little16(0) + little16(1) + little16(int(pictures.size()));
    // Picture data begins after the 6-byte header and one 16-byte entry per picture, so four
    // pictures put the first at 70.
    auto offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const char side = i < small ? 1 : 2;
        file += bytesOf({side, side, 0, 0}) + little16(1) + little16(32) +
                little32(quint32(pictures[i].size())) + little32(offset);
        // Offsets count from the start of the file, so each entry adds the sizes of the pictures
        // before it. The data must be appended in the same order as the entries.
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& png : pictures)
        file += png;
    return file;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed on return, so callers can decode it at
    // once.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class ImageStoreTest : public QObject {
    Q_OBJECT

private slots:
    void largestHeifFrameWins();
    void orientation_data();
    void orientation();
    void requestsDecodeOffTheCallerAndCacheOnlySuccess();
    void thumbnailsAreCached();
    void picturesPastTheLimitsAreNotDecoded();
    void gridsDeclaringHugePicturesAreNotDecoded();
    void framesPastTheLimitAreNotLookedAt();
    void specialFilesAreNotRead();
};

void ImageStoreTest::largestHeifFrameWins()
{
    const QString encoder = QStandardPaths::findExecutable("heif-enc");
    if (encoder.isEmpty())
        QSKIP("heif-enc (libheif-examples) is not installed");
    QTemporaryDir dir;
    QVERIFY(solid({1920, 1080}, Qt::green).save(dir.filePath("a.png")));
    QVERIFY(solid({3840, 2160}, Qt::red).save(dir.filePath("b.png")));
    QVERIFY(solid({3840, 2160}, Qt::blue).save(dir.filePath("c.png")));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The names are relative to the working directory set above, and their order is the order of
    // the frames: one smaller green, then two equally large, red and blue.
    process.start(encoder, {"a.png", "b.png", "c.png", "-o", "multi.heic"});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);

    const QImage full = ImageStore::decodeFull(dir.filePath("multi.heic"));
    QCOMPARE(full.size(), QSize(3840, 2160));
    const QColor centre = full.pixelColor(1920, 1080);
    // Two frames tie for the largest, and red shows that the earlier one is kept.
    QVERIFY2(centre.red() > 200 && centre.blue() < 60, "the first of the two largest frames");

    const QImage thumb = ImageStore::decodeThumb(dir.filePath("multi.heic"));
    // Green means that the thumbnail was made from the 1920 by 1080 frame, not from the largest.
    // Its height is 1080 * 360 / 1920 = 202.5, rounded up to 203.
    QCOMPARE(thumb.size(), QSize(360, 203));
    QVERIFY(thumb.pixelColor(180, 100).green() > 200);
}

void ImageStoreTest::orientation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("full");
    QTest::addColumn<QSize>("thumb");
    QTest::addColumn<bool>("likeUpright"); // looks like Landscape_1 once turned

    // Exif defines orientations 1 to 8. The value 0 is outside that range and must still give an
    // upright picture of the same size.
    for (int orientation = 0; orientation <= 8; ++orientation) {
        const QString file = QStringLiteral("Landscape_%1.jpg").arg(orientation);
        QTest::newRow(qPrintable(file)) << file << QSize(1800, 1200) << QSize(360, 240) << true;
    }
    QTest::newRow("Portrait_6") << "Portrait_6.jpg" << QSize(1200, 1800) << QSize(240, 360)
                                << false;
    // The longer side becomes 360 and the other follows: 445 * 360 / 496 is just under 323.
    QTest::newRow("JPEG transposed")
        << "pug_90_flipped.jpeg" << QSize(496, 445) << QSize(360, 323) << false;
    QTest::newRow("HEIC irot and Exif")
        << "arrow.heic" << QSize(3024, 4032) << QSize(270, 360) << false;
    // A 3:2 full picture beside a square thumbnail: the two decodes do not settle on the same
    // image of the file. The 64 pixels also show that small pictures are not enlarged to 360.
    QTest::newRow("HEIC primary not first")
        << "zPug_3.heic" << QSize(96, 64) << QSize(64, 64) << false;
    QTest::newRow("HEIC second larger")
        << "empty_icc.heic" << QSize(932, 1044) << QSize(360, 316) << false;
}

void ImageStoreTest::orientation()
{
    QFETCH(QString, file);
    QFETCH(QSize, full);
    QFETCH(QSize, thumb);
    QFETCH(bool, likeUpright);
    const QString path = imageFixture(file);
    if (path.isEmpty())
        QSKIP("the shared fixtures are not on this machine");

    const QImage fullImage = ImageStore::decodeFull(path);
    const QImage thumbImage = ImageStore::decodeThumb(path);

    QCOMPARE(fullImage.size(), full);
    QCOMPARE(thumbImage.size(), thumb);
    if (likeUpright) {
        // Sizes alone miss some mistakes, since a mirrored or upside-down picture keeps its width
        // and height. Comparing with the upright Landscape_1 catches those.
        const QImage upright = ImageStore::decodeThumb(imageFixture("Landscape_1.jpg"));
        QVERIFY2(meanDifference(thumbImage, upright) < 12, "turned the wrong way");
        QVERIFY2(meanDifference(fullImage, upright) < 12, "turned the wrong way");
    }
}

void ImageStoreTest::requestsDecodeOffTheCallerAndCacheOnlySuccess()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    ImageStore store;
    QSignalSpy ready(&store, &ImageStore::fullReady);
    bool onMainThread = false;
    connect(&store, &ImageStore::fullReady, this, [&] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });

    QVERIFY(store.full(path).isNull());
    QVERIFY(store.full(path).isNull()); // already decoding: no second decode
    // The count is checked right after this call with no event loop in between, so waitForDecodes
    // must not return before the result has been announced.
    store.waitForDecodes();
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().at(0).toString(), path);
    // A failed decode is announced too, with a null image, so a listener is not left waiting.
    QVERIFY(ready.first().at(1).value<QImage>().isNull());
    QVERIFY(onMainThread);

    QVERIFY(solid({40, 30}, Qt::red).save(path, "PNG"));
    QVERIFY(store.full(path).isNull()); // the failure was not cached
    QVERIFY(ready.wait());
    QCOMPARE(ready.last().at(1).value<QImage>().size(), QSize(40, 30));
    QCOMPARE(store.full(path).size(), QSize(40, 30));
    // With the file gone, the picture can only come from the cache.
    QVERIFY(QFile::remove(path));
    QCOMPARE(store.full(path).size(), QSize(40, 30));
}

void ImageStoreTest::thumbnailsAreCached()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.jpg");
    QVERIFY(solid({1000, 500}, Qt::blue).save(path, "JPEG"));

    ImageStore store;
    QSignalSpy ready(&store, &ImageStore::thumbReady);
    QVERIFY(store.thumb(path).isNull());
    QVERIFY(ready.wait());
    // 1000 by 500 is scaled by 0.36, so that the longer side is 360.
    QCOMPARE(ready.first().at(1).value<QImage>().size(), QSize(360, 180));
    QVERIFY(QFile::remove(path));
    QCOMPARE(store.thumb(path).size(), QSize(360, 180));
    QVERIFY(store.full(path).isNull()); // the two caches are apart
}

void ImageStoreTest::picturesPastTheLimitsAreNotDecoded()
{
    QTemporaryDir dir;
    // 6000 squared is 36 million pixels and must decode; 8100 squared is about 65.6 million and
    // must not. Both files are small on disk, so the refusal has to rest on the declared size.
    QVERIFY(writeFile(dir.filePath("fits.png"), blankPng(6000)));
    QVERIFY(writeFile(dir.filePath("huge.png"), blankPng(8100)));
    QCOMPARE(ImageStore::decodeFull(dir.filePath("fits.png")).size(), QSize(6000, 6000));
    QVERIFY(ImageStore::decodeFull(dir.filePath("huge.png")).isNull());
    QVERIFY(ImageStore::decodeThumb(dir.filePath("huge.png")).isNull());

    // A small HEIC whose image declares 12288 by 12288 pixels.
    const QString encoder = QStandardPaths::findExecutable("heif-enc");
    // The skip comes after the PNG checks, so those run even without the encoder.
    if (encoder.isEmpty())
        QSKIP("heif-enc (libheif-examples) is not installed");
    QVERIFY(solid({64, 64}, Qt::green).save(dir.filePath("small.png")));
    QCOMPARE(QProcess::execute(encoder, {dir.filePath("small.png"), "-o", dir.filePath("h.heic")}),
             0);
    QFile heic(dir.filePath("h.heic"));
    QVERIFY(heic.open(QIODevice::ReadOnly));
    QByteArray bytes = heic.readAll();
    heic.close();
    // The untouched file decodes, so the null results further down are due to the patched size.
    QVERIFY(ImageStore::decodeFull(heic.fileName()).size() == QSize(64, 64));
    // Every "ispe" box: size, type, version and flags, then width and height.
    for (qsizetype at = bytes.indexOf("ispe"); at >= 0; at = bytes.indexOf("ispe", at + 1))
        bytes.replace(at + 8, 8, QByteArray(bigEndian32(12288) + bigEndian32(12288)));
    // The patch replaces eight bytes with eight, so box lengths and offsets in the file remain
    // valid.
    QVERIFY(writeFile(heic.fileName(), bytes));
    QVERIFY(ImageStore::decodeFull(heic.fileName()).isNull());
    QVERIFY(ImageStore::decodeThumb(heic.fileName()).isNull());
}

// A grid image whose own description declares 16392 by 11782 pixels while the image reports
// 8 by 6: libheif would allocate the described picture, over a gigabyte.
void ImageStoreTest::gridsDeclaringHugePicturesAreNotDecoded()
{
    const QString encoder = QStandardPaths::findExecutable("heif-enc");
    if (encoder.isEmpty())
        QSKIP("heif-enc (libheif-examples) is not installed");
    QTemporaryDir dir;
    QVERIFY(solid({8, 6}, Qt::green).save(dir.filePath("small.png")));
    QCOMPARE(QProcess::execute(encoder, {dir.filePath("small.png"), "-o", dir.filePath("g.heic")}),
             0);
    QFile heic(dir.filePath("g.heic"));
    QVERIFY(heic.open(QIODevice::ReadOnly));
    QByteArray bytes = heic.readAll();
    heic.close();
    QCOMPARE(ImageStore::decodeFull(heic.fileName()).size(), QSize(8, 6));
    // The grid's description in "idat": version, flags (16-bit sizes), rows and columns less
    // one, width, height.
    const qsizetype idat = bytes.indexOf("idat");
    // Rows and columns less one are both 0, a grid of one tile, followed by 8 and 6 as 16-bit
    // numbers. If the encoder lays the box out differently, the case fails here instead of
    // patching other bytes.
    QVERIFY(idat >= 0 && bytes.mid(idat + 4, 8) == bytesOf({0, 0, 0, 0, 0, 8, 0, 6}));
    // Four bytes past the type comes the payload, and four more bytes in are width and height:
    // 0x4008 is 16392 and 0x2e06 is 11782. The reported 8 by 6 is left alone, so a check of that
    // size by itself would let the file through.
    bytes.replace(idat + 8, 4, bytesOf({0x40, 0x08, 0x2e, 0x06}));
    QVERIFY(writeFile(heic.fileName(), bytes));
    QVERIFY(ImageStore::decodeFull(heic.fileName()).isNull());
    QVERIFY(ImageStore::decodeThumb(heic.fileName()).isNull());
}

void ImageStoreTest::framesPastTheLimitAreNotLookedAt()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("few.ico"), icons(3)));
    QVERIFY(writeFile(dir.filePath("many.ico"), icons(64)));
    QCOMPARE(ImageStore::decodeFull(dir.filePath("few.ico")).size(), QSize(2, 2));
    // The file holds 65 pictures and the only larger one is the last. Getting one pixel shows that
    // the search ended before it, yet the file is still decoded and not refused.
    QCOMPARE(ImageStore::decodeFull(dir.filePath("many.ico")).size(), QSize(1, 1));
}

// A FIFO would block the decoding worker for good, and with it the exit.
void ImageStoreTest::specialFilesAreNotRead()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("picture.heic");
    // Nobody opens the FIFO for writing, so a plain open for reading would wait forever. The .heic
    // name makes it look like an ordinary picture.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(ImageStore::decodeFull(fifo).isNull());
    QVERIFY(ImageStore::decodeThumb(fifo).isNull());
    QVERIFY(ImageStore::decodeFull(dir.path()).isNull());
}

// QImage needs no GUI application, so the cases run without a display.
QTEST_GUILESS_MAIN(ImageStoreTest)
#include "tst_imagestore.moc"
