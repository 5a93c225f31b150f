// Egg designs: the purple nibbler, the quail, the chicken, the blue cyclops, the cool egg.
#include "tools/assetgen/dice.h"
#include "tools/assetgen/eggs.h"

namespace assetgen {

// Lists the ten designs and defines the first five. Each function fills an EggDesign with colours,
// face measures and drawing functions; nothing is drawn until the armature's bones are rendered.
// The position in the list is the egg's index, so reordering it renumbers the eggs. Scattered
// patterns use a fixed seed per egg and repeat on each run. Where an egg has a swaying extra,
// `wiggle` must repeat that extra's name exactly, because the name picks the bone to animate.
std::vector<EggDesign> eggDesigns() {
    return {purpleNibbler(), quailEgg(),     chickenEgg(), blueCyclops(), coolEgg(),
            girlEgg(),       blueberryEgg(), dragonEgg(),  frecklesEgg(), fabergeEgg()};
}

EggDesign purpleNibbler() {
    EggDesign d;
    d.name = "purple_nibbler";
    d.light = hex(0xd3b4ff);
    d.base = hex(0x7b46d6);
    d.dark = hex(0x35157a, 0.55f);
    d.pattern = [](const Pen& p) {
        Dice dice(1);
        for (int i = 0; i < 9; ++i) {
            // Keeps the spots on the lower part of the egg; those that cross the shell's edge are
            // cut by the body's clip.
            Vec2 c{dice.between(-90, 90), dice.between(40, 130)};
            p.fill(circle(c, dice.between(5, 11)), hex(0xa57cf0, 0.7f), 2);
        }
        drawCheeks(p, {0, 25}, 70, hex(0xff6fb0, 0.5f));
    };
    d.eyes = pairOfEyes(40);
    d.eyes.rx = 27;
    d.eyes.ry = 32;
    d.eyes.pupil = 15;
    // Counted from the face, not from the egg's centre: with the default face at y -10 the mouth
    // lands at y 42.
    d.mouthAt = {0, 52};
    d.mouth = [](const Pen& p) { drawToothyGrin(p, 40); };
    // The origin lies 6 points inside the top of the shell, so the root overlaps the body. Depth 4
    // puts it in front of the lids.
    d.extras.push_back(
        {"tuft", {0, -kEggRy + 6}, 4, [](const Pen& p) {
             for (float side : {-1.0f, 1.0f}) {
                 // The leaf's lower end is near the origin, so the turn of 28 degrees either way
                 // spreads the tips while the roots stay together. The middle leaf is drawn
                 // afterwards, over both.
                 Shape leaf = transformed(ellipse({0, -22}, 9, 24), Affine::rotate(side * 28));
                 inkedGloss(p, leaf, hex(0x9d6cf2));
             }
             inkedGloss(p, ellipse({0, -26}, 10, 28), hex(0xb48cff));
         }});
    d.wiggle = "tuft";
    return d;
}

EggDesign quailEgg() {
    EggDesign d;
    d.name = "quail_egg";
    d.light = hex(0xfff7e6);
    d.base = hex(0xe6cfa6);
    d.dark = hex(0x7d5a31, 0.45f);
    d.pattern = [](const Pen& p) {
        Dice dice(2);
        for (int i = 0; i < 46; ++i) {
            // The ranges run a little past the shell, 112 by 142, so that speckles also get cut at
            // the edge instead of leaving a bare rim.
            Vec2 c{dice.between(-120, 120), dice.between(-150, 150)};
            float r = dice.between(4, 15);
            // One draw picks between two browns with about even odds.
            Rgba ink = dice.between(0, 1) < 0.5f ? hex(0x5e3d22, 0.9f) : hex(0x94693f, 0.8f);
            Shape blob = transformed(ellipse({0, 0}, r, r * dice.between(0.55f, 0.95f)),
                                     Affine::translate(c) * Affine::rotate(dice.between(0, 180)));
            p.fill(blob, ink, 1.5f);
        }
        // After the speckles, so the blush tints those beneath it.
        drawCheeks(p, {0, 18}, 62, hex(0xff8f8f, 0.45f));
    };
    d.eyes = pairOfEyes(40);
    // Replaces the pair set above: centres 34 out with a half width of 21 leave 26 points between
    // the whites.
    d.eyes.centres = {{-34, 0}, {34, 0}};
    d.eyes.rx = 21;
    d.eyes.ry = 25;
    d.eyes.pupil = 12;
    d.eyes.iris = hex(0x8a5a2b);
    d.eyes.look = 6;
    d.mouthAt = {0, 40};
    d.mouth = [](const Pen& p) { drawSmile(p, 20, 8); };
    d.doubleBlink = true;
    d.blinkSound = 4;
    d.lookSound = 5;
    d.extras.push_back(
        {"feather", {12, -kEggRy + 4}, 4, [](const Pen& p) {
             Shape plume = transformed(ellipse({0, -26}, 10, 28), Affine::rotate(22));
             inkedGloss(p, plume, hex(0xc98f55));
             // The quill takes the same 22 degree turn as the plume; change both together.
             p.fill(transformed(capsule({0, -4}, {0, -46}, 1.6f), Affine::rotate(22)),
                    hex(0x6b4526));
         }});
    d.wiggle = "feather";
    return d;
}

EggDesign chickenEgg() {
    EggDesign d;
    d.name = "chicken_egg";
    d.light = hex(0xffffff);
    d.base = hex(0xf1e2c8);
    d.dark = hex(0x9c7a4e, 0.4f);
    d.pattern = [](const Pen& p) { drawCheeks(p, {0, 28}, 66, hex(0xff8a65, 0.45f)); };
    d.eyes = pairOfEyes(40);
    d.mouthAt = {0, 44};
    d.mouth = [](const Pen& p) { drawBeak(p); };
    d.lookSound = 3;
    d.extras.push_back({"comb", {0, -kEggRy + 8}, 4, [](const Pen& p) {
                            // The bumps and the base are joined first so that the ink runs around
                            // the whole comb and not around each circle.
                            Shape comb = unite(unite(circle({-18, -12}, 15), circle({0, -22}, 18)),
                                               circle({18, -12}, 15));
                            comb = unite(comb, roundedBox({0, -2}, {30, 8}, 6));
                            inkedGloss(p, comb, hex(0xf2393f));
                        }});
    d.wiggle = "comb";
    return d;
}

EggDesign blueCyclops() {
    EggDesign d;
    d.name = "blue_cyclops";
    d.light = hex(0x9fe2ff);
    d.base = hex(0x2b7fd4);
    d.dark = hex(0x0f3a7a, 0.55f);
    d.pattern = [](const Pen& p) {
        Dice dice(4);
        for (int i = 0; i < 12; ++i) {
            Vec2 c{dice.between(-100, 100), dice.between(-130, 140)};
            // Leaves the area around the big eye free. A skipped spot draws no radius from the
            // dice, so changing this distance also moves the spots that come after.
            if (length(c - Vec2{0, -10}) < 70) continue;
            p.fill(circle(c, dice.between(6, 13)), hex(0x63b8ff, 0.6f), 2);
        }
        drawCheeks(p, {0, 48}, 72, hex(0xff7fb8, 0.4f));
    };
    d.face = {0, -16};
    // In field order: one centre, half width 46, half height 50, pupil 22, iris colour, look 17.
    // At full travel the pupil reaches 22 + 17 = 39, still inside the white.
    d.eyes = {{{0, 0}}, 46, 50, 22, hex(0x35c47a), 17};
    d.mouthAt = {0, 84};
    d.mouth = [](const Pen& p) {
        drawOpenSmile(p, 30, 18);
        Shape fang = polygon({{8, 0}, {20, 0}, {14, 10}});
        p.outlined(fang, solid(kWhite), kInk, 2);
    };
    d.extras.push_back(
        {"horn", {0, -kEggRy + 6}, 4, [](const Pen& p) {
             Shape horn = polygon({{-16, 4}, {16, 4}, {4, -44}, {-2, -46}});
             inkedGloss(p, offset(horn, 2), hex(0xfff1c7));
             // The stripes are clipped to the horn before it was grown by 2, which keeps them
             // inside the outline.
             for (float y : {-8.0f, -20.0f})
                 p.clipped(horn).fill(capsule({-20, y}, {20, y - 4}, 2), hex(0xd9b77a));
         }});
    d.wiggle = "horn";
    return d;
}

EggDesign coolEgg() {
    EggDesign d;
    d.name = "cool_egg";
    d.light = hex(0xffe88a);
    d.base = hex(0xffa323);
    d.dark = hex(0xa04a08, 0.45f);
    d.pattern = [](const Pen& p) { drawCheeks(p, {0, 30}, 70, hex(0xff5d5d, 0.35f)); };
    d.eyes = pairOfEyes(40);
    d.mouthAt = {0, 50};
    d.mouth = [](const Pen& p) {
        // A sideways smirk.
        p.fill(arc({6, -22}, 30, 40, 115, 6), kInk);
        // Carries the right end of the arc up into a raised corner.
        p.fill(capsule({30, -6}, {36, -12}, 3), kInk);
    };
    d.lookSound = 3;
    // The origin equals the default face and the lenses sit 40 either side, like the eyes, so
    // moving the face or the eyes means moving these too. Depth 5 keeps them over the lids.
    d.extras.push_back(
        {"glasses", {0, -10}, 5, [](const Pen& p) {
             p.fill(capsule({-70, -8}, {70, -8}, 5), kInk);
             for (float side : {-1.0f, 1.0f}) {
                 Shape lens = roundedBox({side * 40, 2}, {32, 22}, 14);
                 p.outlined(lens, linear({0, -20}, hex(0x3a3f66), {0, 24}, hex(0x0c0d1c)), kInk, 5);
                 p.clipped(lens).fill(capsule({side * 40 - 26, -8}, {side * 40 - 4, -22}, 5),
                                      withAlpha(kWhite, 0.55f));
             }
         }});
    // The glasses slide down the nose for a wink over the rims, then back up.
    d.tweak = [](Animation& a, int index) {
        // Only the blink is changed; in the other two the glasses just follow the body.
        if (index != 0) return;
        BoneKey down;
        down.frame = 12;
        // Key offsets count y upwards, so a negative value slides the glasses down. They stay
        // there from frame 12 to 36, which spans the lids closing at 22, and are back in place at
        // 46.
        down.y = -22;
        BoneKey held = down;
        held.frame = 36;
        BoneKey up;
        up.frame = 46;
        a.track("glasses") = {BoneKey{}, down, held, up};
    };
    return d;
}

}  // namespace assetgen
