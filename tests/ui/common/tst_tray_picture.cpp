/*
 * Checks the tray picture, a tinted symbol with an optional ring for the time left, and the choice
 * of its tint. Ring tests render a picture and sample it towards the four sides, while contrast
 * tests lay it on black and on white. panelIsDark is checked against what the tray, the desktop's
 * name and the system theme say. The last tests tie looksDifferentFrom to real renders, because it
 * decides whether a new picture is needed.
 */
#include "ui/common/TrayPicture.h"
#include "ui/common/TrayTint.h"

#include <QPainter>
#include <QTest>

namespace {

const QColor lightTint(0xf2, 0xf2, 0xf2);

// "pause.fill" keeps clear of the ring at every size, so the ring's pixels are its own.
TrayPicture pausePicture(std::optional<double> fraction)
{
    return TrayPicture{QStringLiteral("pause.fill"), lightTint, fraction};
}

// What ringAt finds on one side: nothing at all, the dim track of a used-up part, or the bright
// part that is left.
enum class Ring { none, faint, lit };

// The strongest pixel of the outer band on the way from the picture's middle to one side:
// the ring crosses it there.
QColor ringPixel(const QImage& image, QPoint towards)
{
    const int size = image.width();
    // A sixth of the picture: 3 pixels at 22 px, 10 at 64 px. That is wide enough to meet the ring
    // and stays clear of the symbol.
    const int band = size / 6;
    QColor strongest(Qt::transparent);
    for (int i = 0; i < band; ++i) {
        // Walks inwards from the edge along the middle line. With towards = {1, 0} at 22 px, x
        // goes 21, 20, 19 while y stays at 11.
        const int x = towards.x() < 0 ? i : towards.x() > 0 ? size - 1 - i : size / 2;
        const int y = towards.y() < 0 ? i : towards.y() > 0 ? size - 1 - i : size / 2;
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() > strongest.alpha())
            strongest = pixel;
    }
    // Still transparent if the band was empty, which ringAt reads as no ring.
    return strongest;
}

Ring ringAt(const QImage& image, QPoint towards)
{
    const QColor pixel = ringPixel(image, towards);
    if (pixel.alpha() == 0)
        return Ring::none;
    // The limit of 200 parts the dim track from the lit ring and allows for a lit pixel softened
    // at its edge.
    return pixel.alpha() > 200 ? Ring::lit : Ring::faint;
}

} // namespace

// QTest keeps column values in QVariant, so these types must be declared before the addColumn and
// QFETCH calls that use them.
Q_DECLARE_METATYPE(Ring)
Q_DECLARE_METATYPE(TrayPicture)
Q_DECLARE_METATYPE(TrayPanel)
Q_DECLARE_METATYPE(std::optional<double>)

class TestTrayPicture : public QObject {
    Q_OBJECT

private slots:
    void ringShowsWhatIsLeft_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<std::optional<double>>("fraction");
        QTest::addColumn<Ring>("top");
        QTest::addColumn<Ring>("right");
        QTest::addColumn<Ring>("bottom");
        QTest::addColumn<Ring>("left");

        using enum Ring;
        for (int size : {22, 24, 32, 48, 64}) {
            // Starts a row with its size and returns it, so that each line below streams in just
            // the fraction and the four sides.
            const auto row = [size](const char* name) -> QTestData& {
                return QTest::addRow("%d px, %s", size, name) << size;
            };
            // No fraction means no ring at all, whereas a fraction of zero still draws the dim
            // track.
            row("no fraction") << std::optional<double>() << none << none << none << none;
            row("nothing left") << std::optional(0.0) << faint << faint << faint << faint;
            // The ring is lit clockwise from the top. A fifth is 72 degrees, short of the right
            // side at 90; three fifths is 216, past the bottom at 180 but short of the left at
            // 270.
            row("a fifth") << std::optional(0.2) << lit << faint << faint << faint;
            row("three fifths") << std::optional(0.6) << lit << lit << lit << faint;
            row("nine tenths") << std::optional(0.9) << lit << lit << lit << lit;
            row("all") << std::optional(1.0) << lit << lit << lit << lit;
        }
    }

    void ringShowsWhatIsLeft()
    {
        QFETCH(int, size);
        QFETCH(std::optional<double>, fraction);
        QFETCH(Ring, top);
        QFETCH(Ring, right);
        QFETCH(Ring, bottom);
        QFETCH(Ring, left);

        const QImage image = pausePicture(fraction).render(size);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(ringAt(image, {0, -1}), top);
        QCOMPARE(ringAt(image, {1, 0}), right);
        QCOMPARE(ringAt(image, {0, 1}), bottom);
        QCOMPARE(ringAt(image, {-1, 0}), left);
        // rgb() leaves alpha out, so a slightly soft ring pixel still has to match the tint
        // exactly in colour.
        if (top == Ring::lit)
            QCOMPARE(ringPixel(image, {0, -1}).rgb(), lightTint.rgb());
    }

    void symbolTakesTheTint()
    {
        const QImage dark =
            TrayPicture{QStringLiteral("pause.fill"), QColor(0x20, 0x20, 0x20), 0.5}.render(22);
        // The middle of the left bar, and the gap between the bars.
        QCOMPARE(dark.pixelColor(8, 11), QColor(0x20, 0x20, 0x20));
        QCOMPARE(dark.pixelColor(11, 11).alpha(), 0);
    }

    // Drawn on a black and on a white panel, every opaque pixel of the symbol and the lit ring
    // keeps a contrast of 3:1 or more with the panel, whichever panel the tint was chosen for.
    void readableOnBlackAndWhite_data()
    {
        QTest::addColumn<bool>("darkPanel");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("size");
        for (const bool dark : {true, false}) {
            for (const char* symbol : {"eye", "eye.slash", "figure.walk", "pause.fill"}) {
                for (const int size : {22, 44})
                    QTest::addRow("%s panel, %s, %d px", dark ? "dark" : "light", symbol, size)
                        << dark << QString::fromLatin1(symbol) << size;
            }
        }
    }

    void readableOnBlackAndWhite()
    {
        QFETCH(bool, darkPanel);
        QFETCH(QString, symbol);
        QFETCH(int, size);

        const QImage picture = TrayPicture{symbol, trayTint(darkPanel), 0.6}.render(size);
        for (const QColor panel : {QColor(Qt::black), QColor(Qt::white)}) {
            // This format has no alpha, so the picture is blended onto the panel and the pixels
            // read back are what a user would see.
            QImage shown(picture.size(), QImage::Format_RGB32);
            shown.fill(panel);
            // The temporary painter ends with this statement, so the image can be read right after
            // it.
            QPainter(&shown).drawImage(0, 0, picture);
            int solid = 0;
            // 21:1, black against white, is the highest contrast there is, so the first solid
            // pixel can only keep or lower it.
            double weakest = 21;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Leaves out soft edges and the dim track, which are not held to the contrast
                    // limit.
                    if (picture.pixelColor(x, y).alpha() < 255)
                        continue;
                    ++solid;
                    weakest = std::min(weakest, contrastRatio(shown.pixelColor(x, y), panel));
                }
            }
            // Without this, a picture with no opaque pixel would pass, as nothing would have
            // lowered the starting value.
            QVERIFY(solid > 0);
            QVERIFY2(
                weakest >= 3.0,
                qPrintable(QStringLiteral("%1:1 on %2").arg(weakest, 0, 'f', 2).arg(panel.name())));
        }
    }

    void panelDarkness_data()
    {
        QTest::addColumn<TrayPanel>("panel");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        // Knows neither a foreground nor a background colour, so the desktop's name and the system
        // theme have to decide.
        const TrayPanel unknown;
        QTest::addRow("GNOME's top bar in the light style") << unknown << "GNOME" << false << true;
        // The name can be a list parted by colons; GNOME as a later entry still counts.
        QTest::addRow("Ubuntu's") << unknown << "ubuntu:GNOME" << false << true;
        QTest::addRow("Plasma, light") << unknown << "KDE" << false << false;
        QTest::addRow("Plasma, dark") << unknown << "KDE" << true << true;
        QTest::addRow("unknown, light") << unknown << "" << false << false;
        // What the tray says beats every guess.
        QTest::addRow("tray draws light, desktop light")
            << TrayPanel{QColor(0xee, 0xee, 0xec), std::nullopt} << "" << false << true;
        QTest::addRow("tray draws dark on GNOME")
            << TrayPanel{QColor(0x2e, 0x34, 0x36), std::nullopt} << "GNOME" << true << false;
        // Grey 0x70 has a contrast of about 5:1 with white and 4.2:1 with black. It therefore
        // counts as a dark foreground, which means a light panel, even though the system theme is
        // dark.
        QTest::addRow("tray draws a grey white reads on best")
            << TrayPanel{QColor(0x70, 0x70, 0x70), std::nullopt} << "" << true << false;
        QTest::addRow("light panel in a dark desktop")
            << TrayPanel{std::nullopt, QColor(0xef, 0xf0, 0xf1)} << "KDE" << true << false;
        QTest::addRow("dark panel in a light desktop")
            << TrayPanel{std::nullopt, QColor(0x31, 0x36, 0x3b)} << "KDE" << false << true;
        // The two colours disagree here: a white foreground speaks for a dark panel, a white
        // background for a light one.
        QTest::addRow("the foreground goes before the background")
            << TrayPanel{QColor(Qt::white), QColor(Qt::white)} << "" << false << true;
    }

    void panelDarkness()
    {
        QFETCH(TrayPanel, panel);
        QFETCH(QString, desktop);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        QCOMPARE(panelIsDark(panel, desktop, systemDark), dark);
    }

    void outOfRangeFractions_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("sameAs");
        QTest::addRow("above one draws a full ring") << 1.7 << 1.0;
        QTest::addRow("below zero draws an empty one") << -0.3 << 0.0;
        // NaN fails every ordering comparison, so limiting the value to 0 and 1 by comparisons
        // alone could let it through.
        QTest::addRow("not a number draws an empty one") << qQNaN() << 0.0;
    }

    void outOfRangeFractions()
    {
        QFETCH(double, fraction);
        QFETCH(double, sameAs);
        QCOMPARE(pausePicture(fraction).render(24), pausePicture(sameAs).render(24));
    }

    void looksDifferent_data()
    {
        QTest::addColumn<TrayPicture>("shown");
        QTest::addColumn<TrayPicture>("next");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("different");

        const int steps = TrayPicture::ringSteps(22);
        // Four tenths of a step. From a boundary, one and two of these (0.4 and 0.8) stay within
        // the same step, while one taken away falls into the step before.
        const double inStep = 0.4 / steps;
        // The fraction must stay below one after two additions, so a 22 px ring needs at least 31
        // steps.
        const double base = 30.0 / steps; // on a step boundary
        const auto at = [](double fraction) { return pausePicture(fraction); };
        QTest::addRow("same") << at(base) << at(base) << 22 << false;
        QTest::addRow("within a step") << at(base + inStep) << at(base + 2 * inStep) << 22 << false;
        QTest::addRow("across a step") << at(base + inStep) << at(base - inStep) << 22 << true;
        // A larger picture has finer steps, so a change hidden at 22 px crosses a boundary at 64
        // px.
        QTest::addRow("the same change shows on a larger picture")
            << at(base + inStep) << at(base + 2 * inStep) << 64 << true;
        // A tenth of a step must still look different from zero: the ring goes fully dim just when
        // nothing is left.
        QTest::addRow("the last bit goes out") << at(0.1 / steps) << at(0.0) << 22 << true;
        QTest::addRow("ring comes") << pausePicture(std::nullopt) << at(0.0) << 22 << true;
        QTest::addRow("no ring either way")
            << pausePicture(std::nullopt) << pausePicture(std::nullopt) << 22 << false;
        QTest::addRow("other symbol")
            << at(base) << TrayPicture{QStringLiteral("eye"), lightTint, base} << 22 << true;
        QTest::addRow("other tint")
            << at(base) << TrayPicture{QStringLiteral("pause.fill"), Qt::black, base} << 22 << true;
    }

    void looksDifferent()
    {
        QFETCH(TrayPicture, shown);
        QFETCH(TrayPicture, next);
        QFETCH(int, size);
        QFETCH(bool, different);
        QCOMPARE(shown.looksDifferentFrom(next, size), different);
        // The answer must not depend on which picture is on screen and which comes next.
        QCOMPARE(next.looksDifferentFrom(shown, size), different);
    }

    // The rule must match the pictures: a countdown running down re-renders exactly when
    // the picture changes.
    void ruleMatchesThePictures_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {22, 32, 64})
            QTest::addRow("%d px", size) << size;
    }

    void ruleMatchesThePictures()
    {
        QFETCH(int, size);
        TrayPicture shown = pausePicture(1.0);
        QImage shownImage = shown.render(size);
        int renders = 0;
        // Runs through 2000 fractions from 1999 / 1999 = 1 down to 0. They must lie closer
        // together than the ring's steps, or a step could be jumped over and the count at the end
        // would fall short.
        for (int i = 1999; i >= 0; --i) {
            const TrayPicture next = pausePicture(i / 1999.0);
            const QImage nextImage = next.render(size);
            const bool changes = next.looksDifferentFrom(shown, size);
            // Fails both ways: on a change the rule misses and on a render that would give the
            // same picture.
            QVERIFY2(changes == (nextImage != shownImage),
                     qPrintable(QStringLiteral("at %1 of 1999").arg(i)));
            if (changes) {
                ++renders;
                // Moves on only after a change, so each fraction is compared with the last picture
                // drawn, not with the previous fraction. Small changes thus add up until they
                // show.
                shown = next;
                shownImage = nextImage;
            }
        }
        // From a full ring to an empty one each step goes out once, so the number of new pictures
        // equals the number of steps.
        QCOMPARE(renders, TrayPicture::ringSteps(size));
    }
};

QTEST_MAIN(TestTrayPicture)
#include "tst_tray_picture.moc"
