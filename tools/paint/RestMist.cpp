// Cloud mountain: a tall massif of clustered peaks rising out of layered mist under an overcast
// evening sky, pale peaks far off to the right, a pavilion on a foothill and pines on the near
// rocks.
#include "Cun.h"
#include "Dots.h"
#include "InkBrush.h"
#include "MistBand.h"
#include "Paintings.h"
#include "Paper.h"
#include "Pavilion.h"
#include "Pine.h"
#include "RangeStyle.h"
#include "Rng.h"
#include "Scene.h"

// Works through five ranges from far to near, with base heights going down the picture from 760 to
// 1540. After a range come its own marks, and for three of them a veil over the foot, before the
// next one covers part of it. No seed is used twice, so layers do not repeat each other's
// patterns.
QImage paintRestMist()
{
    Scene scene;
    Canvas& canvas = scene.canvas();
    const Rgb ink{0.10f, 0.10f, 0.10f};
    const Rgb indigo{0.36f, 0.42f, 0.47f};
    const Rgb mist{0.63f, 0.64f, 0.61f};
    layGround(canvas,
              {{0.0f, {0.44f, 0.47f, 0.49f}},
               {0.35f, {0.55f, 0.57f, 0.56f}},
               {0.62f, {0.62f, 0.62f, 0.59f}},
               {1.0f, {0.52f, 0.52f, 0.49f}}},
              11);

    scene.range(760.0f,
                {{1720, 540, 200, 170, 1.9f},
                 {1820, 470, 260, 240, 1.5f},
                 {2060, 440, 170, 200, 1.8f},
                 {2160, 380, 220, 260, 1.4f},
                 {2400, 290, 200, 260, 1.5f},
                 {180, 300, 260, 240, 1.4f}},
                50.0f, 60.0f, RangeStyle::at(0.0f, mix(indigo, mist, 0.3f), mist, 560, 820, 22));
    // Lies over the foot of the far peaks but under the massif, which is painted next and stays
    // clear of it.
    veil(canvas, {780.0f, 80.0f, 0.5f, mist, 23});

    // The share of indigo falls from range to range, 0.55, 0.45, 0.3 and then none, so nearer rock
    // turns from blue towards black. The massif's trees use this same ink and keep its tone.
    const Rgb massifInk = mix(ink, indigo, 0.55f);
    const Ridge& massif =
        scene.range(950.0f,
                    {{600, 800, 150, 120, 1.9f},
                     {500, 700, 120, 110, 2.0f},
                     {720, 690, 130, 170, 1.8f},
                     {640, 560, 330, 360, 1.4f},
                     {330, 520, 200, 170, 1.6f},
                     {230, 400, 160, 180, 1.5f},
                     {900, 450, 150, 220, 1.6f},
                     {1120, 230, 200, 250, 1.3f}},
                    70.0f, 90.0f, RangeStyle::at(0.4f, massifInk, mist, 780, 1030, 32));
    scene.marks(massifInk, 0.6f, 0.4f, 34, [&](InkBrush& brush) {
        Rng rng(35);
        dotRidgeTrees(brush, massif, 160, 520, 13.0, 15.0, rng);
    });

    // Two values are changed before painting. The wash depth drops from 298 to 200, and the hiding
    // rises from about 0.18 to 0.5, so the massif shows less through the foothills.
    RangeStyle foothillStyle = RangeStyle::at(0.55f, mix(ink, indigo, 0.45f), mist, 960, 1110, 37);
    foothillStyle.fadeDepth = 200.0f;
    foothillStyle.occlude = 0.5f;
    const Ridge& foothills = scene.range(
        1070.0f,
        {{470, 300, 150, 160, 1.1f}, {770, 270, 170, 140, 1.1f}, {1010, 150, 150, 180, 1.2f}},
        40.0f, 30.0f, foothillStyle);
    scene.marks(foothillStyle.ink, 0.85f, 0.3f, 38, [&](InkBrush& brush) {
        Rng rng(39);
        dotRidgeTrees(brush, foothills, 330, 700, 11.0, 12.0, rng);
        // The roof spans about 814 to 870, which is why the trees stop at 700 and start again at
        // 870. The ground point is 5 px below the ridge, so the base sinks into the hill. Without
        // a snow brush the roof stays bare.
        paintPavilion(brush, {842.0, foothills.top(842) + 5.0}, 54.0);
        dotRidgeTrees(brush, foothills, 870, 960, 11.0, 10.0, rng);
    });
    veil(canvas, {1090.0f, 90.0f, 0.5f, mist, 40});

    const Rgb hillInk = mix(ink, indigo, 0.3f);
    // At nearness 0.7 the hills hide a little over half of what lies behind, between the
    // foothills' 0.5 and the rocks' 0.85.
    const Ridge& hills =
        scene.range(1250.0f,
                    {{1880, 250, 260, 220, 1.8f},
                     {2000, 200, 300, 300, 1.3f},
                     {2300, 330, 200, 240, 1.9f},
                     {2420, 260, 220, 240, 1.6f},
                     {1500, 120, 250, 250, 1.2f}},
                    50.0f, 60.0f, RangeStyle::at(0.7f, hillInk, mist, 1180, 1380, 42));
    scene.marks(hillInk, 0.75f, 0.35f, 43, [&](InkBrush& brush) {
        Rng rng(44);
        dotRidgeTrees(brush, hills, 2180, 2500, 12.0, 13.0, rng);
    });
    veil(canvas, {1310.0f, 80.0f, 0.45f, mist, 45});

    const Ridge& rocks =
        scene.range(1540.0f,
                    {{0, 560, 10, 600, 1.5f},
                     {380, 360, 200, 240, 1.3f},
                     {2560, 300, 300, 10, 1.4f},
                     {2330, 140, 150, 150, 1.3f}},
                    40.0f, 30.0f, RangeStyle::at(1.0f, ink, {0.50f, 0.50f, 0.47f}, 1420, 1700, 52));
    // Ledges inside the near rocks, drawn as outlines only.
    const Ridge ledges(paintingWidth, 1640.0f,
                       {{60, 560, 10, 520, 1.4f}, {420, 330, 180, 200, 1.3f}}, 40.0f, 30.0f, 56);
    // Outlines, texture and moss come first and the pines last, so the trees stand in front of the
    // rock. One generator serves the whole block: changing a count near the top also changes the
    // shape of both pines.
    scene.marks(ink, 0.9f, 0.25f, 54, [&](InkBrush& brush) {
        Rng rng(53);
        paintRidgeOutline(brush, rocks, 0, 820, 9.0, 0.9, rng);
        paintRidgeOutline(brush, ledges, 150, 560, 6.0, 0.7, rng);
        paintRidgeOutline(brush, rocks, 2150, 2560, 8.0, 0.9, rng);
        paintCun(brush, rocks, 0, 760, {120, 130.0, 11.0, 300.0, 0.7, 0.55}, rng);
        paintCun(brush, rocks, 2200, 2560, {50, 110.0, 10.0, 200.0, 0.7, 0.55}, rng);
        dotMoss(brush, rocks, 20, 700, 9, rng);
        dotMoss(brush, rocks, 2250, 2540, 4, rng);
        paintPine(brush, {300.0, rocks.top(300) + 8.0}, 440.0, 0.25, rng);
        // Rooted 8 px below the ridge line, like the other pine, to bury the foot. The leans carry
        // the tops 110 and 112 px to the right.
        paintPine(brush, {480.0, rocks.top(480) + 8.0}, 320.0, 0.35, rng);
    });
    // Has to stay last, once the final marks are down.
    return scene.finish(0.035f, 55);
}
