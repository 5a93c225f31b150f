// Egg designs: the girl egg, the blueberry, the dragon, the freckled egg, the Fabergé egg.
#include "tools/assetgen/dice.h"
#include "tools/assetgen/eggs.h"

namespace assetgen {

// Fills in five egg designs as plain EggDesign values: shell colours, a body pattern, eyes, a
// mouth and extra parts. The drawing is stored as functions that take a Pen, so nothing is painted
// while a design is being built. Extras draw around their own origin and are referred to by name
// from wiggle or tweak, so renaming one means changing both places. Mirrored parts are drawn in a
// loop or call where side is -1 or 1 and flips x.
EggDesign girlEgg() {
    EggDesign d;
    d.name = "girl_egg";
    d.light = hex(0xffe0f0);
    d.base = hex(0xff82b6);
    d.dark = hex(0xa8275f, 0.45f);
    d.pattern = [](const Pen& p) { drawCheeks(p, {0, 26}, 68, hex(0xff3d7f, 0.5f)); };
    d.eyes = pairOfEyes(40);
    d.eyes.iris = hex(0x8a4fd8);
    d.eyes.lashes = true;
    d.mouthAt = {0, 46};
    d.mouth = [](const Pen& p) { drawOpenSmile(p, 18, 13); };
    d.doubleBlink = true;
    d.blinkSound = 4;
    d.extras.push_back(
        {"bow", {44, -kEggRy + 30}, 5, [](const Pen& p) {
             Rgba red = hex(0xff3366);
             for (float side : {-1.0f, 1.0f}) {
                 Shape loop = polygon({{0, 0}, {side * 50, -30}, {side * 58, -4}, {side * 50, 26}});
                 loop = offset(loop, 7);
                 inkedGloss(p, loop, red);
                 // Clipping to the grown loop keeps the dots on the ribbon if their positions or
                 // sizes change.
                 Pen dots = p.clipped(loop);
                 for (Vec2 c : {Vec2{side * 30, -12}, Vec2{side * 46, 10}, Vec2{side * 44, -22}})
                     dots.fill(circle(c, 5), withAlpha(kWhite, 0.85f));
             }
             // The knot goes last because both loops start at the origin and it has to cover the
             // place where they meet.
             inkedGloss(p, roundedBox({0, 0}, {13, 15}, 6), hex(0xff5c85));
         }});
    d.wiggle = "bow";
    return d;
}

EggDesign blueberryEgg() {
    EggDesign d;
    d.name = "blueberry_egg";
    d.light = hex(0x9aa6ff);
    d.base = hex(0x3b3c9c);
    d.dark = hex(0x131447, 0.55f);
    d.pattern = [](const Pen& p) {
        // Creating the Dice inside the function starts the sequence again on each call, so one
        // drawing does not depend on how many came before.
        Dice dice(7);
        // The powdery bloom of a blueberry.
        for (int i = 0; i < 40; ++i) {
            // Braces evaluate left to right, so each dot takes x, then y, then its radius from the
            // dice. An extra draw in between would move the dots that follow.
            Vec2 c{dice.between(-120, 120), dice.between(-150, 150)};
            p.fill(circle(c, dice.between(3, 9)), hex(0xc9d1ff, 0.22f), 4);
        }
        drawCheeks(p, {0, 26}, 66, hex(0xff7ad0, 0.4f));
    };
    d.eyes = pairOfEyes(38);
    d.mouthAt = {0, 44};
    d.mouth = [](const Pen& p) { drawSmile(p, 24, 10); };
    d.lookSound = 5;
    d.extras.push_back({"crown", {0, -kEggRy + 10}, 4, [](const Pen& p) {
                            Shape calyx = star({0, -4}, 5, 30, 13);
                            inked(p, offset(calyx, 3), hex(0x262466));
                            p.fill(circle({0, -4}, 8), hex(0x15143d));
                            // The product applies its right side first: the leaf turns 40 degrees
                            // about the origin, then shifts. Its centre goes from (0, -24) to
                            // about (15, -18) and ends near (33, -26).
                            Shape leaf =
                                transformed(ellipse({0, -24}, 11, 22),
                                            Affine::translate({18, -8}) * Affine::rotate(40));
                            inkedGloss(p, leaf, hex(0x5fcf5b));
                        }});
    d.wiggle = "crown";
    return d;
}

namespace {

// Lays ten rows of arcs, from y = -150 to 120, then a half-transparent belly on top, so the scales
// still show through it.
void drawScales(const Pen& p) {
    for (int row = 0; row < 10; ++row) {
        float y = -150 + row * 30;
        for (int col = -5; col <= 5; ++col) {
            // Odd rows move by 18, half the 36 pitch, so their arcs sit between those of the row
            // above. The arc radius is also 18, which makes neighbours in a row just about meet.
            float x = col * 36 + (row % 2) * 18;
            p.fill(arc({x, y}, 18, 10, 170, 4), hex(0x1f7a33, 0.55f));
        }
    }
    // A lighter belly.
    p.fill(ellipse({0, 70}, 70, 70), hex(0xdcf7a8, 0.55f), 12);
}

// The wing's root is the edge from (0, 0) to (0, 30), which stays in place for either side; the
// other points are mirrored.
void drawWing(const Pen& p, float side) {
    Shape wing = polygon({{0, 0},
                          {side * 70, -44},
                          {side * 66, -6},
                          {side * 84, 6},
                          {side * 52, 20},
                          {side * 58, 34},
                          {0, 30}});
    inkedGloss(p, offset(wing, 3), hex(0x2f9a46));
    // Both ribs fan out from (0, 6). For side = 1, t = 0.35 ends at (34.5, 5.5) and t = 0.7 at
    // (59, -19).
    for (float t : {0.35f, 0.7f})
        p.fill(capsule({0, 6}, {side * 70 * t + side * 10, -40 * t + 30 * (1 - t)}, 2),
               hex(0x14562a, 0.8f));
}

}  // namespace

// This design moves its wings through tweak and leaves wiggle unset. The horns share one extra,
// while each wing is its own extra because the two rotate in opposite directions.
EggDesign dragonEgg() {
    EggDesign d;
    d.name = "dragon_egg";
    d.light = hex(0xc4f58a);
    d.base = hex(0x38a846);
    d.dark = hex(0x0f4d22, 0.55f);
    d.pattern = drawScales;
    d.eyes = pairOfEyes(40);
    d.eyes.iris = hex(0xffc629);
    d.eyes.pupil = 11;
    d.mouthAt = {0, 50};
    d.mouth = [](const Pen& p) {
        drawOpenSmile(p, 28, 15);
        // The fangs are drawn after the smile so that they lie over the open mouth.
        for (float side : {-1.0f, 1.0f}) {
            Shape fang = polygon({{side * 16, 0}, {side * 6, 0}, {side * 11, 11}});
            p.outlined(fang, solid(kWhite), kInk, 2);
        }
    };
    d.lookSound = 3;
    d.extras.push_back(
        {"horns", {0, -kEggRy + 26}, 4, [](const Pen& p) {
             for (float side : {-1.0f, 1.0f}) {
                 Shape horn =
                     polygon({{side * 30, 6}, {side * 58, 0}, {side * 70, -40}, {side * 62, -42}});
                 inkedGloss(p, offset(horn, 3), hex(0xffeab0));
             }
         }});
    d.extras.push_back({"wing_l", {-100, 10}, -1, [](const Pen& p) { drawWing(p, -1); }, true});
    d.extras.push_back({"wing_r", {100, 10}, -1, [](const Pen& p) { drawWing(p, 1); }, true});
    // The wings flap in the bounce and twitch while it looks around.
    d.tweak = [](Animation& a, int index) {
        if (index == 0) return;
        std::vector<int> frames = index == 1 ? std::vector<int>{0, 6, 12, 18, 24, 30, 39}
                                             : std::vector<int>{0, 30, 34, 38, 42, 71};
        for (float side : {-1.0f, 1.0f}) {
            std::vector<BoneKey> keys;
            for (size_t i = 0; i < frames.size(); ++i) {
                BoneKey k;
                k.frame = frames[i];
                bool last = i + 1 == frames.size();
                // Odd keys are raised and even ones rest, so index 1 lifts at frames 6, 18 and 30.
                // The other list has six keys, so its last one, frame 71, is odd; the check on
                // last brings it back to 0, the angle it started from.
                k.rotation = (i % 2 && !last) ? side * 24 : 0;
                keys.push_back(k);
            }
            a.track(side < 0 ? "wing_l" : "wing_r") = keys;
        }
    };
    return d;
}

EggDesign frecklesEgg() {
    EggDesign d;
    d.name = "freckles_egg";
    d.light = hex(0xffeedd);
    d.base = hex(0xf4b184);
    d.dark = hex(0x9c5530, 0.42f);
    d.pattern = [](const Pen& p) {
        drawCheeks(p, {0, 26}, 66, hex(0xff6f61, 0.4f));
        Dice dice(9);
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 9; ++i) {
                // Both sides draw from the same dice, so the freckles are not mirror images. The
                // ranges centre on (65, 27), close to the 26 and 66 given to drawCheeks.
                Vec2 c{side * dice.between(44, 86), dice.between(10, 44)};
                p.fill(circle(c, dice.between(2.5f, 4.5f)), hex(0x9a4f25, 0.85f));
            }
    };
    d.eyes = pairOfEyes(40);
    d.eyes.iris = hex(0x3f9b57);
    d.mouthAt = {0, 48};
    d.mouth = [](const Pen& p) { drawOpenSmile(p, 24, 14); };
    d.extras.push_back({"hair", {-6, -kEggRy + 8}, 4, [](const Pen& p) {
                            Rgba ginger = hex(0xf0742a);
                            // Joining the two ellipses first gives the tuft a single outline, with
                            // no ink line where they overlap.
                            Shape curl = unite(
                                ellipse({0, -14}, 26, 18),
                                transformed(ellipse({0, -20}, 10, 22),
                                            Affine::translate({22, -18}) * Affine::rotate(35)));
                            inkedGloss(p, curl, ginger);
                            p.fill(arc({-4, -12}, 12, 200, 340, 3), darker(ginger, 0.3f));
                        }});
    d.wiggle = "hair";
    return d;
}

namespace {

void drawFabergeLattice(const Pen& body) {
    // The face sits in a clear cameo.
    Shape cameo = ellipse({0, 14}, 84, 64);
    // The large box stands for the whole body, so p paints everywhere except the cameo and the
    // face area stays clear.
    Pen p = body.clipped(subtract(roundedBox({0, 0}, {200, 200}, 1), cameo));
    Rgba gold = hex(0xffd45e), deep = hex(0xb7801f);
    // Diagonal gold lattice (lines x ± y = 44 k) with gems on the crossings.
    const float spacing = 44 / std::sqrt(2.0f);
    // A distance function, negative inside the gold. u and v are measured across the two line
    // directions, and round finds the nearest line in each. At (44, 0) both distances are 0,
    // giving -2.5, inside; at (50, 0) both are about 4.2, giving 1.7, outside. The smaller
    // distance wins, which unites both sets of lines.
    Shape lattice{[spacing](Vec2 q) {
                      float u = (q.x + q.y) / std::sqrt(2.0f), v = (q.x - q.y) / std::sqrt(2.0f);
                      float du = std::fabs(u - spacing * std::round(u / spacing));
                      float dv = std::fabs(v - spacing * std::round(v / spacing));
                      return std::min(du, dv) - 2.5f;
                  },
                  Box::around({0, 0}, 200, 200)};
    p.fill(lattice, withAlpha(gold, 0.85f));
    Rgba gems[] = {hex(0x32d5c8), hex(0x52e07a), hex(0xfff6e8)};
    int n = 0;
    for (int row = -7; row <= 7; ++row)
        for (int col = -5; col <= 5; ++col) {
            Vec2 c{col * 44.0f + (row % 2 ? 22.0f : 0.0f), row * 22.0f * 1.0f};
            // Odd rows keep every column, while even rows keep only even ones: row 0 has gems at x
            // = -176, -88, 0, 88 and 176.
            if (std::abs(row) % 2 != std::abs(col) % 2 && row % 2 == 0) continue;
            p.fill(circle(c, 6), deep);
            // n advances only for gems that pass the test above, including those the cameo clips
            // away, so changing the grid reassigns the colours after it.
            p.fill(circle(c, 4.5f), gems[n++ % 3]);
            p.fill(circle(c + Vec2{-1.5f, -1.5f}, 1.5f), kWhite);
        }
    // The frame comes after the lattice to cover its cut ends. Its gradient runs from -50 to 78,
    // the cameo's top and bottom (14 - 64 and 14 + 64).
    body.fill(subtract(offset(cameo, 6), cameo), linear({0, -50}, hex(0xfff0a8), {0, 78}, deep));
    // Two gold bands with beading.
    for (float y : {-84.0f, 112.0f}) {
        p.fill(roundedBox({0, y}, {150, 11}, 3),
               linear({0, y - 11}, hex(0xfff0a8), {0, y + 11}, deep));
        for (int i = -14; i <= 14; ++i)
            p.fill(circle({i * 11.0f, y}, 3), hex(0xfff7d6));
    }
}

}  // namespace

EggDesign fabergeEgg() {
    EggDesign d;
    d.name = "faberge_egg";
    d.light = hex(0xff8fae);
    d.base = hex(0xb0103e);
    d.dark = hex(0x45041c, 0.55f);
    d.pattern = drawFabergeLattice;
    d.eyes = pairOfEyes(40);
    d.eyes.iris = hex(0x1f7fd6);
    d.mouthAt = {0, 48};
    d.mouth = [](const Pen& p) { drawSmile(p, 22, 9); };
    d.lookSound = 5;
    d.extras.push_back({"jewel", {0, -kEggRy + 4}, 4, [](const Pen& p) {
                            Shape cup = polygon({{-30, 4}, {30, 4}, {22, -14}, {-22, -14}});
                            inkedGloss(p, offset(cup, 3), hex(0xffc93c));
                            // The gem ends at y = -16 and the cup starts at -14; growing them by 2
                            // and 3 makes them overlap, so no gap shows.
                            Shape gem = polygon({{0, -60}, {16, -38}, {0, -16}, {-16, -38}});
                            inkedGloss(p, offset(gem, 2), hex(0x2ad0c0));
                            for (float side : {-1.0f, 1.0f})
                                inkedGloss(p, circle({side * 22, -22}, 7), hex(0xfff4e0), 3);
                        }});
    d.wiggle = "jewel";
    return d;
}

}  // namespace assetgen
