// Snow peak: a great snow-covered peak under a dark winter sky washed in around it, a paler
// peak far to the left, dark wooded ridges fading into mist, and on the snowy bank below, bare
// trees carrying snow beside a small pavilion.
#include "BareTree.h"
#include "Cun.h"
#include "Dots.h"
#include "InkBrush.h"
#include "MistBand.h"
#include "Paintings.h"
#include "Paper.h"
#include "Pavilion.h"
#include "RangeStyle.h"
#include "Rng.h"
#include "Scene.h"

namespace {

// Works on its own copy of the style, so the caller's object keeps its values and a temporary from
// RangeStyle::at can be passed straight in. Fields other than these four come through unchanged.
RangeStyle snowy(RangeStyle style, float cover, float snowLine, Rgb snow, Rgb shadow)
{
    style.snow = cover;
    style.snowLine = snowLine;
    style.snowColour = snow;
    style.shadowColour = shadow;
    return style;
}

} // namespace

// Builds the depth by alternating ranges with veils of mist: base lines step down the picture from
// 900 through 1020 and 1230 to 1580, and each veil is laid before the next, nearer range, which
// therefore stays clear of it. Moving a veil past a range would put mist on the wrong layer.
QImage paintRestSnow()
{
    Scene scene;
    Canvas& canvas = scene.canvas();
    const Rgb ink{0.08f, 0.10f, 0.13f};
    const Rgb slate{0.40f, 0.44f, 0.49f};
    const Rgb snow{0.80f, 0.83f, 0.86f};
    const Rgb shadow{0.56f, 0.61f, 0.67f};
    const Rgb mist{0.50f, 0.54f, 0.58f};
    layGround(canvas,
              {{0.0f, {0.30f, 0.34f, 0.39f}},
               {0.45f, {0.43f, 0.47f, 0.52f}},
               {0.7f, {0.46f, 0.49f, 0.53f}},
               {1.0f, {0.40f, 0.43f, 0.46f}}},
              91);

    // Snow and shadow are pulled towards the mist colour to push this peak back: the snow's red
    // drops from 0.80 to 0.80 - 0.35 * 0.30 = 0.695. Nothing stands on this ridge, so the returned
    // reference is not needed.
    scene.range(
        900.0f,
        {{480, 560, 330, 300, 1.4f}, {800, 380, 260, 260, 1.3f}, {180, 300, 200, 260, 1.3f}}, 50.0f,
        40.0f,
        snowy(RangeStyle::at(0.0f, mix(ink, slate, 0.6f), mist, 700, 900, 93), 0.7f, 620.0f,
              mix(snow, mist, 0.35f), mix(shadow, mist, 0.4f)));
    veil(canvas, {830.0f, 70.0f, 0.5f, mist, 94});

    RangeStyle massifStyle = RangeStyle::at(0.4f, mix(ink, slate, 0.25f), mist, 860, 1080, 96);
    massifStyle.edge = 0.25f;
    // The main peak rises 840 px from a base line of 1020, which puts its summit near y 180 before
    // roughness and knobs shift it.
    scene.range(
        1020.0f,
        {{1880, 840, 360, 420, 1.35f}, {2260, 650, 250, 330, 1.4f}, {1640, 420, 220, 250, 1.3f}},
        60.0f, 70.0f, snowy(massifStyle, 0.92f, 720.0f, snow, shadow));
    veil(canvas, {1040.0f, 80.0f, 0.5f, mist, 97});

    RangeStyle woodStyle = RangeStyle::at(0.7f, mix(ink, slate, 0.2f), mist, 1160, 1330, 99);
    woodStyle.density = 0.5f;
    woodStyle.fadeDepth = 160.0f;
    // The one range here without snowy(), so it stays dark between the white peak and the white
    // bank.
    const Ridge& woods = scene.range(1230.0f,
                                     {{1100, 180, 400, 300, 1.2f},
                                      {1650, 120, 300, 300, 1.2f},
                                      {380, 230, 300, 400, 1.2f},
                                      {2350, 160, 300, 260, 1.2f}},
                                     40.0f, 30.0f, woodStyle);
    scene.marks(woodStyle.ink, 0.85f, 0.3f, 100, [&](InkBrush& brush) {
        Rng rng(101);
        // Each span encloses one peak, at x 380, 1650 and 2350; the peak at 1100 gets no trees.
        dotRidgeTrees(brush, woods, 60, 700, 14.0, 16.0, rng);
        dotRidgeTrees(brush, woods, 1450, 1850, 14.0, 16.0, rng);
        dotRidgeTrees(brush, woods, 2250, 2500, 14.0, 16.0, rng);
    });
    // Comes after the trees as well as the ridge, so that both sink into the same mist.
    veil(canvas, {1280.0f, 70.0f, 0.45f, mist, 102});

    RangeStyle bankStyle = RangeStyle::at(1.0f, ink, snow, 1450, 1800, 104);
    bankStyle.density = 0.5f;
    bankStyle.creases = 0.12f;
    bankStyle.creaseScale = 160.0f;
    const Ridge& bank = scene.range(
        1580.0f, {{0, 420, 10, 800, 1.3f}, {620, 200, 300, 300, 1.3f}, {2560, 200, 380, 10, 1.3f}},
        30.0f, 20.0f, snowy(bankStyle, 0.95f, 1500.0f, mix(snow, shadow, 0.25f), shadow));
    scene.marks(ink, 0.9f, 0.25f, 105, [&](InkBrush& brush) {
        Rng rng(106);
        // A second brush is needed because marks() lays its brush down in a single ink, while the
        // snow on the trees and the pavilion needs a different colour.
        InkBrush snowOnBranches(QSize(paintingWidth, paintingHeight));
        paintRidgeOutline(brush, bank, 0, 1000, 6.0, 0.8, rng);
        paintRidgeOutline(brush, bank, 2200, 2560, 6.0, 0.8, rng);
        dotMoss(brush, bank, 60, 900, 6, rng);
        paintBareTree(brush, {330.0, bank.top(330) + 12.0}, 560.0, 0.1, rng, &snowOnBranches);
        paintBareTree(brush, {540.0, bank.top(540) + 12.0}, 400.0, -0.08, rng, &snowOnBranches);
        paintPavilion(brush, {760.0, bank.top(760) + 6.0}, 90.0, &snowOnBranches);
        // Runs before marks() stains the dark brush, so the snow lies beneath the ink of the
        // branches and the pavilion.
        canvas.stain(snowOnBranches.finish(), snow, 0.9f, 0.15f, 107);
    });
    return scene.finish(0.03f, 108);
}
