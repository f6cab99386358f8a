// Dusk: a faint low sun in a warm haze over layered ridges that darken toward the viewer, a lake
// holding their reflection, a boat heading home and pines dark against the sky on the near
// slope.
#include "Boat.h"
#include "Cun.h"
#include "Dots.h"
#include "InkBrush.h"
#include "MistBand.h"
#include "Paintings.h"
#include "Paper.h"
#include "Pine.h"
#include "RangeStyle.h"
#include "Reeds.h"
#include "Rng.h"
#include "Scene.h"
#include "Sun.h"
#include "Water.h"

// Paints from back to front straight onto the scene's canvas, so the order of the calls decides
// what lies over what. Each step has its own fixed seed, which lets one layer be changed without
// reshuffling the marks of the others.
QImage paintRestDusk()
{
    Scene scene;
    Canvas& canvas = scene.canvas();
    const Rgb ink{0.14f, 0.10f, 0.11f};
    const Rgb glow{0.66f, 0.52f, 0.40f};
    // Shared by the ridges' mist, which runs from 875 to 913, and by the water, so the two move
    // together.
    constexpr float shore = 905.0f;
    layGround(canvas,
              {{0.0f, {0.37f, 0.32f, 0.34f}},
               {0.3f, {0.51f, 0.42f, 0.39f}},
               {0.56f, {0.71f, 0.56f, 0.41f}},
               {0.64f, {0.63f, 0.51f, 0.41f}},
               {1.0f, {0.40f, 0.34f, 0.32f}}},
              121);
    paintSun(canvas, {1800.0, 560.0}, 60.0f, {0.90f, 0.77f, 0.58f}, 0.42f);
    veil(canvas, {575.0f, 14.0f, 0.45f, glow, 122, 0.5f, 1500.0f, 2150.0f});

    // At nearness 0 the style hides nothing behind it, and the glow shows through the wash.
    scene.range(
        840.0f,
        {{400, 260, 300, 380, 1.3f}, {1100, 180, 400, 300, 1.3f}, {2200, 220, 300, 300, 1.3f}},
        40.0f, 30.0f, RangeStyle::at(0.0f, mix(ink, glow, 0.6f), glow, 770, 860, 124));
    veil(canvas, {820.0f, 40.0f, 0.4f, glow, 125});

    RangeStyle ridgeStyle =
        RangeStyle::at(0.4f, mix(ink, glow, 0.4f), glow, shore - 30.0f, shore + 8.0f, 127);
    // The style would give 304 at this nearness; 160 thins the wash sooner below the ridge. It has
    // to be set before the range is painted.
    ridgeStyle.fadeDepth = 160.0f;
    const Ridge& ridges = scene.range(910.0f,
                                      {{200, 230, 250, 320, 1.3f},
                                       {750, 150, 300, 300, 1.3f},
                                       {1600, 130, 400, 350, 1.3f},
                                       {2450, 260, 300, 200, 1.3f}},
                                      35.0f, 25.0f, ridgeStyle);
    scene.marks(ridgeStyle.ink, 0.75f, 0.3f, 128, [&](InkBrush& brush) {
        Rng rng(129);
        dotRidgeTrees(brush, ridges, 80, 420, 11.0, 11.0, rng);
        paintBirds(brush, 1580.0, 430.0, 4, 8.0, rng);
    });

    // Comes after the sun and both ranges but before the boat and the near slope, which are not
    // yet on the canvas at this point.
    reflect(canvas, {shore, {0.48f, 0.40f, 0.36f}, 0.55f, 8.0f, 130});

    scene.marks(ink, 0.85f, 0.25f, 131, [&](InkBrush& brush) {
        Rng rng(132);
        // Collects the mirror images of boat and reeds apart from the marks themselves, so they
        // can be stained more faintly. finish() has to wait until both have drawn into it.
        InkBrush reflection(QSize(paintingWidth, paintingHeight));
        paintBoat(brush, reflection, {880.0, 1010.0}, 90.0, true);
        paintRipples(brush, {300.0, 960.0, 1500.0, 360.0}, 12, rng);
        paintReeds(brush, {220.0, 1420.0}, 320.0, 190.0, -0.2, 60, rng, &reflection);
        canvas.stain(reflection.finish(), ink, 0.3f, 0.6f, 133);
    });

    // Nearness 1 hides 85% of what is behind, so the lake does not show through much.
    const Ridge& slope =
        scene.range(1520.0f, {{2560, 520, 600, 10, 1.3f}, {2150, 240, 250, 300, 1.3f}}, 30.0f,
                    25.0f, RangeStyle::at(1.0f, ink, {0.30f, 0.25f, 0.24f}, 1430, 1720, 135));
    // Contours and texture go down before the pines, which then stand over them. Pine feet are set
    // 8 px below the ridge so that no gap shows. The first leans 0.55 * 400 = 220 px to the left.
    scene.marks(ink, 0.92f, 0.2f, 136, [&](InkBrush& brush) {
        Rng rng(137);
        paintRidgeOutline(brush, slope, 1850, 2560, 8.0, 0.9, rng);
        paintCun(brush, slope, 1900, 2560, {90, 110.0, 10.0, 240.0, 0.6, 0.55}, rng);
        dotMoss(brush, slope, 1950, 2520, 6, rng);
        // An old pine reaching out over the water, and a young one behind it.
        paintPine(brush, {2230.0, slope.top(2230) + 8.0}, 400.0, -0.55, rng);
        paintPine(brush, {2450.0, slope.top(2450) + 8.0}, 300.0, -0.15, rng);
    });
    return scene.finish(0.035f, 138);
}
