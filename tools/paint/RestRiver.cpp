// River bank: a wide, still river in the evening, low hills on the far shore mirrored in the
// water, a fishing boat mid-stream, and on the near bank two bare trees over a fringe of reeds.
#include "BareTree.h"
#include "Boat.h"
#include "Cun.h"
#include "Dots.h"
#include "InkBrush.h"
#include "MistBand.h"
#include "Paintings.h"
#include "Paper.h"
#include "RangeStyle.h"
#include "Reeds.h"
#include "Rng.h"
#include "Scene.h"
#include "Water.h"

// Layers go down from far to near, so the call order is the depth order. reflect() mirrors the
// canvas as it stands at that moment: the hills, mist and far shore are in it, while anything
// painted later is not. That is why the boat and some of the later reeds collect their reflections
// on separate brushes.
QImage paintRestRiver()
{
    Scene scene;
    Canvas& canvas = scene.canvas();
    const Rgb ink{0.11f, 0.10f, 0.09f};
    const Rgb haze{0.62f, 0.60f, 0.55f};
    const Rgb distance{0.42f, 0.44f, 0.45f};
    constexpr float shore = 860.0f;
    layGround(canvas,
              {{0.0f, {0.48f, 0.48f, 0.46f}},
               {0.4f, {0.58f, 0.57f, 0.53f}},
               {0.58f, {0.66f, 0.61f, 0.53f}},
               {1.0f, {0.50f, 0.50f, 0.47f}}},
              61);

    // Taking 0.3 of the way from distance to haze gives a red of 0.42 + 0.3 * 0.20 = 0.48, so the
    // farthest hills start out paler than the far shore, which mixes ink into distance instead.
    RangeStyle mountainStyle = RangeStyle::at(0.0f, mix(distance, haze, 0.3f), haze, 690, 820, 63);
    mountainStyle.density = 0.36f;
    scene.range(
        800.0f,
        {{1700, 250, 380, 300, 1.3f}, {2100, 180, 260, 320, 1.3f}, {600, 160, 400, 300, 1.3f}},
        40.0f, 30.0f, mountainStyle);
    veil(canvas, {800.0f, 40.0f, 0.4f, haze, 64});

    RangeStyle shoreStyle =
        RangeStyle::at(0.4f, mix(ink, distance, 0.5f), haze, shore - 20.0f, shore + 6.0f, 66);
    shoreStyle.fadeDepth = 120.0f;
    shoreStyle.creases = 0.3f;
    // The base line of 870 lies 10 px below the water surface, so the foot of this range is
    // painted over by reflect() and the shore ends in a level line at 860.
    const Ridge& farShore = scene.range(870.0f,
                                        {{300, 140, 300, 400, 1.2f},
                                         {820, 80, 300, 300, 1.2f},
                                         {1900, 110, 400, 300, 1.2f},
                                         {2400, 150, 200, 300, 1.2f}},
                                        30.0f, 20.0f, shoreStyle);
    scene.marks(shoreStyle.ink, 0.7f, 0.3f, 67, [&](InkBrush& brush) {
        Rng rng(68);
        // The two spans enclose the peaks at x 300 and 2400; the lower peaks at 820 and 1900 stay
        // bare.
        dotRidgeTrees(brush, farShore, 120, 520, 10.0, 11.0, rng);
        dotRidgeTrees(brush, farShore, 2250, 2520, 10.0, 11.0, rng);
    });

    // Has to follow the far shore trees and precede the sandbar, because it overwrites all rows
    // from y 860 down. Row 960, 100 px under the surface, takes its middle sample from 860 - 102 -
    // 1 = 757.
    reflect(canvas, {shore, {0.50f, 0.51f, 0.49f}, 0.5f, 7.0f, 69});

    RangeStyle sandbarStyle = RangeStyle::at(0.7f, mix(ink, distance, 0.4f), haze, 965, 1000, 71);
    sandbarStyle.occlude = 0.3f;
    sandbarStyle.fadeDepth = 60.0f;
    const Ridge& sandbar = scene.range(
        1000.0f, {{700, 50, 200, 300, 1.6f}, {560, 34, 120, 200, 1.5f}}, 8.0f, 6.0f, sandbarStyle);
    scene.marks(sandbarStyle.ink, 0.7f, 0.3f, 72, [&](InkBrush& brush) {
        Rng rng(73);
        InkBrush reflection(QSize(paintingWidth, paintingHeight));
        // y grows downward, so adding 3 px to the ridge top sinks the roots slightly into the
        // sandbar and leaves no gap under the stems.
        paintReeds(brush, {520.0, sandbar.top(520) + 3.0}, 90.0, 40.0, 0.25, 18, rng, &reflection);
        paintReeds(brush, {880.0, sandbar.top(880) + 3.0}, 70.0, 34.0, 0.25, 12, rng, &reflection);
        paintBirds(brush, 1880.0, 360.0, 5, 8.0, rng);
        paintRipples(brush, {1100.0, 900.0, 1400.0, 380.0}, 26, rng);
        // marks() stains its own brush only after this lambda returns, so the reflection goes onto
        // the canvas first and the reeds, birds and ripples lie over it.
        canvas.stain(reflection.finish(), sandbarStyle.ink, 0.3f, 0.6f, 82);
    });

    scene.marks(mix(ink, distance, 0.25f), 0.9f, 0.2f, 74, [&](InkBrush& brush) {
        InkBrush reflection(QSize(paintingWidth, paintingHeight));
        paintBoat(brush, reflection, {1730.0, 1010.0}, 120.0, false);
        canvas.stain(reflection.finish(), mix(ink, distance, 0.4f), 0.35f, 0.6f, 75);
    });

    RangeStyle bankStyle = RangeStyle::at(1.0f, ink, {0.47f, 0.46f, 0.42f}, 1400, 1700, 77);
    bankStyle.creases = 0.2f;
    // The outer peaks stand on the picture's sides. The one at x 0 uses only its right reach of
    // 700, since no column lies to its left; its left reach of 10 never enters the sum.
    const Ridge& bank = scene.range(
        1500.0f, {{0, 420, 10, 700, 1.2f}, {500, 250, 300, 420, 1.3f}, {2560, 160, 500, 10, 1.3f}},
        30.0f, 20.0f, bankStyle);
    scene.marks(ink, 0.9f, 0.25f, 78, [&](InkBrush& brush) {
        Rng rng(79);
        InkBrush reflection(QSize(paintingWidth, paintingHeight));
        paintRidgeOutline(brush, bank, 0, 1020, 8.0, 0.85, rng);
        paintRidgeOutline(brush, bank, 2100, 2560, 7.0, 0.85, rng);
        paintCun(brush, bank, 0, 900, {140, 120.0, 11.0, 260.0, 0.6, 0.6}, rng);
        dotMoss(brush, bank, 60, 800, 7, rng);
        paintBareTree(brush, {250.0, bank.top(250) + 10.0}, 720.0, 0.12, rng);
        paintBareTree(brush, {430.0, bank.top(430) + 10.0}, 480.0, -0.06, rng);
        paintReeds(brush, {880.0, bank.top(880) + 6.0}, 260.0, 150.0, 0.3, 55, rng);
        // This clump stands in open water: its y is fixed at 1150 instead of being read from the
        // bank, whose base line is at 1500. It is the one clump in this block that fills the
        // reflection brush.
        paintReeds(brush, {2010.0, 1150.0}, 130.0, 80.0, 0.3, 16, rng, &reflection);
        paintReeds(brush, {2380.0, bank.top(2380) + 6.0}, 300.0, 170.0, 0.3, 50, rng);
        canvas.stain(reflection.finish(), ink, 0.25f, 0.7f, 80);
    });
    return scene.finish(0.035f, 81);
}
