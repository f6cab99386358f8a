/*
 * Checks the symbols at two stages: the SVG drawings themselves, rendered straight through
 * QSvgRenderer, and the coloured images that SymbolImage::render makes of them. The drawings must
 * share a 24-unit view box, be pure black and carry "disc" and "glyph" elements just where two
 * colours are supported. The rendered images are then judged pixel by pixel for tint, opacity and
 * the fit of the glyph in its disc. The application icon's files are checked here as well.
 */
#include "ui/common/SymbolImage.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>

namespace {

// Every symbol name the application asks for: the tray's, the cards', the settings tabs' and the
// background picker's marks.
const QStringList appSymbols = {
    QStringLiteral("eye"),
    QStringLiteral("eye.fill"),
    QStringLiteral("eye.slash"),
    QStringLiteral("pause.fill"),
    QStringLiteral("figure.walk"),
    QStringLiteral("bell"),
    QStringLiteral("photo.on.rectangle"),
    QStringLiteral("info.circle"),
    QStringLiteral("checkmark"),
    QStringLiteral("checkmark.circle.fill"),
    QStringLiteral("arrow.down.circle"),
    QStringLiteral("arrow.down.circle.fill"),
};

// The drawings with separate "disc" and "glyph" elements. The black-drawing test demands both
// elements for these names and forbids them for the rest of appSymbols, so a new two-colour symbol
// belongs in both lists.
const QStringList twoColourSymbols = {
    QStringLiteral("checkmark.circle.fill"),
    QStringLiteral("arrow.down.circle"),
    QStringLiteral("arrow.down.circle.fill"),
};

// A point of the 24-unit symbol grid, as a pixel of a picture of the given side.
QColor colourAt(const QImage& image, QPointF gridPoint)
{
    // In a 48 px picture the scale is 2, so grid point (10.6, 15.3) becomes 21.2 and 30.6, cut
    // down to pixel (21, 30).
    const double scale = image.width() / 24.0;
    return image.pixelColor(int(gridPoint.x() * scale), int(gridPoint.y() * scale));
}

} // namespace

class TestSymbolImage : public QObject {
    Q_OBJECT

private slots:
    void everySymbolIsABlackDrawing_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : appSymbols)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everySymbolIsABlackDrawing()
    {
        QFETCH(QString, name);
        QVERIFY(SymbolImage::exists(name));
        QSvgRenderer renderer(SymbolImage::resourcePath(name));
        QVERIFY(renderer.isValid());
        // Grid points in this test program rely on this view box; another one would shift each of
        // them.
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
        const bool twoColours = twoColourSymbols.contains(name);
        QCOMPARE(renderer.elementExists(QStringLiteral("disc")), twoColours);
        QCOMPARE(renderer.elementExists(QStringLiteral("glyph")), twoColours);

        QImage image(48, 48, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and leftovers would count as covered.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A fully transparent pixel has no visible colour, so it says nothing about the
                // drawing.
                if (qAlpha(pixel) == 0)
                    continue;
                ++covered;
                // ARGB32 keeps colour apart from alpha, so soft edges of a black drawing are still
                // pure black and differ in alpha alone.
                QCOMPARE(pixel & RGB_MASK, 0u);
            }
        }
        // 48 of the 2304 pixels is about two per cent, enough to catch a drawing that is valid but
        // blank.
        QVERIFY2(covered > 48, "the symbol draws almost nothing");
    }

    void appIconAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
            QTest::addRow("%d", size) << size;
    }

    void appIconAtEverySize()
    {
        QFETCH(int, size);
        QVERIFY(QSvgRenderer(QStringLiteral(":/icons/kovani.svg")).isValid());
        // arg() replaces both places of %1, so 16 gives ":/icons/hicolor/16x16/kovani.png".
        const QImage png(QStringLiteral(":/icons/hicolor/%1x%1/kovani.png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        QCOMPARE(png.pixelColor(size / 2, size / 2).alpha(), 255);
        QCOMPARE(png.pixelColor(0, 0).alpha(), 0); // the tile's rounded corner
    }

    void tintsEveryCoveredPixel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("tint");
        QTest::addRow("outline, opaque") << "eye" << QColor(0xd0, 0x30, 0x20);
        QTest::addRow("filled, translucent") << "pause.fill" << QColor(0x20, 0x40, 0xf0, 0x80);
        QTest::addRow("white for dark panels") << "figure.walk" << QColor(Qt::white);
    }

    void tintsEveryCoveredPixel()
    {
        QFETCH(QString, name);
        QFETCH(QColor, tint);
        const QImage image = SymbolImage::render(name, 48, tint);
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

        // The highest alpha found, which shows whether a fully covered pixel gets the tint's own
        // opacity.
        int strongest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                strongest = std::max(strongest, pixel.alpha());
                // Faint edge pixels lose colour precision to premultiplication.
                if (pixel.alpha() < 64)
                    continue;
                // At alpha 64 one premultiplied step spans about four colour levels (255 / 64), so
                // rounding can move a channel by about 2; a tolerance of 3 allows for that.
                QVERIFY2(std::abs(pixel.red() - tint.red()) <= 3 &&
                             std::abs(pixel.green() - tint.green()) <= 3 &&
                             std::abs(pixel.blue() - tint.blue()) <= 3,
                         qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel.name(QColor::HexArgb))));
            }
        }
        // For the translucent tint, alpha 0x80, the strongest pixel must lie between 127 and 129.
        // This also fails for a picture with nothing in it, which the loop above would let pass.
        QVERIFY(std::abs(strongest - tint.alpha()) <= 1);
    }

    void twoColourMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPointF>("discPoint");
        QTest::addColumn<QPointF>("glyphPoint");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("second");
        // Tells what a render without a second colour shows at the glyph: a hole in the disc when
        // true, the first colour when false.
        QTest::addColumn<bool>("glyphIsCutOut");

        const QColor green(0x34, 0xc7, 0x59);
        const QColor halfBlack(0, 0, 0, 0x8c);
        QTest::addRow("check on a disc")
            << "checkmark.circle.fill" << QPointF(12, 4) << QPointF(10.6, 15.3) << green
            << QColor(Qt::white) << true;
        QTest::addRow("arrow on a translucent disc")
            << "arrow.down.circle.fill" << QPointF(12, 4) << QPointF(12, 10) << halfBlack
            << QColor(Qt::white) << true;
        // The disc point lies on the ring itself here, near the top, because the inside of the
        // ring is not filled.
        QTest::addRow("arrow in a ring")
            << "arrow.down.circle" << QPointF(12, 2.9) << QPointF(12, 10) << QColor(Qt::white)
            << halfBlack << false;
    }

    void twoColourMarks()
    {
        QFETCH(QString, name);
        QFETCH(QPointF, discPoint);
        QFETCH(QPointF, glyphPoint);
        QFETCH(QColor, color);
        QFETCH(QColor, second);
        QFETCH(bool, glyphIsCutOut);

        const QImage twoColours = SymbolImage::render(name, 48, color, second);
        // The comparison is exact, alpha included, so both points must lie well inside their
        // shapes, away from soft edges.
        QCOMPARE(colourAt(twoColours, discPoint), color);
        QCOMPARE(colourAt(twoColours, glyphPoint), second);
        QCOMPARE(twoColours.pixelColor(0, 0).alpha(), 0);

        // Without a second colour the same drawing must still be readable, either by its hole or
        // by its lines.
        const QImage oneColour = SymbolImage::render(name, 48, color);
        QCOMPARE(colourAt(oneColour, discPoint), color);
        if (glyphIsCutOut)
            QCOMPARE(colourAt(oneColour, glyphPoint).alpha(), 0);
        else
            QCOMPARE(colourAt(oneColour, glyphPoint), color);
    }

    // The glyph must land exactly in its hole: no gap, no overlap, no seam along the edge.
    void cutOutGlyphFillsItsHole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        for (const QString& name :
             {QStringLiteral("checkmark.circle.fill"), QStringLiteral("arrow.down.circle.fill")}) {
            for (int side : {16, 24, 64})
                QTest::newRow(qPrintable(name + QStringLiteral(", %1 px").arg(side)))
                    << name << side;
        }
    }

    void cutOutGlyphFillsItsHole()
    {
        QFETCH(QString, name);
        QFETCH(int, side);
        // Both colours are opaque, so a lower alpha inside the disc can only come from a gap
        // between glyph and hole.
        const QImage image = SymbolImage::render(name, side, Qt::blue, QColor(Qt::white));
        const double scale = side / 24.0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The pixel's centre in grid units, measured from the middle of the symbol. At 16
                // px, x = 0 gives 0.5 * 1.5 - 12 = -11.25.
                const double dx = (x + 0.5) / scale - 12;
                const double dy = (y + 0.5) / scale - 12;
                // Farther out the picture may be see-through, as its corners are, so those pixels
                // are not judged.
                if (std::hypot(dx, dy) > 9.4)
                    continue;
                // Laying one half-covered edge over another gives just three quarters, an alpha of
                // about 191. A limit of 250 rejects such a seam and leaves room for rounding.
                QVERIFY2(image.pixelColor(x, y).alpha() >= 250,
                         qPrintable(QStringLiteral("see-through at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void secondColourIgnoredWithoutGlyph()
    {
        const QImage plain = SymbolImage::render(QStringLiteral("bell"), 32, Qt::red);
        // "bell" has no glyph element, so the two pictures must be equal in every pixel.
        QCOMPARE(SymbolImage::render(QStringLiteral("bell"), 32, Qt::red, QColor(Qt::blue)), plain);
    }

    void unknownSymbolDrawsNothing()
    {
        QVERIFY(!SymbolImage::exists(QStringLiteral("no.such.symbol")));
        QVERIFY(SymbolImage::render(QStringLiteral("no.such.symbol"), 24, Qt::black).isNull());
        // A known symbol with no size to draw gives a null image too.
        QVERIFY(SymbolImage::render(QStringLiteral("eye"), 0, Qt::black).isNull());
    }
};

QTEST_MAIN(TestSymbolImage)
#include "tst_symbol_image.moc"
