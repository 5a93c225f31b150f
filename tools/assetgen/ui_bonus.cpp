// Coin, freeze and magnet bonuses, crowns, the gift beams and clock, the bar pieces.
#include "tools/assetgen/ui_art.h"
#include "tools/assetgen/ui_style.h"

namespace assetgen {

namespace {

// Paints the bonus, crown, gift clock and bar sprites and returns them with their frame names.
// Shapes are placed around the canvas centre with y running down, and are painted from back to
// front, so a later call covers an earlier one. The coin and the crown scale a fixed design to the
// size asked for, while the rest are laid out directly in pixels. bonusSprites calls the painters
// and is the way out of this code; they share no state, so their order matters only for the list.
Canvas coin(int size) {
    return picture(size, size, [size](const Pen& pen) {
        float s = size / 120.0f;
        Pen p = pen.within(Affine::scale(s, s));
        p.shadow(circle({0, 4}, 50), {0, 3}, hex(0x1b1030, 0.3f), 4);
        p.fill(circle({0, 4}, 52), kInk);
        p.fill(circle({0, 4}, 48), hex(0xc77a0f));  // the coin's edge
        // The face sits 6 points higher than the two discs beneath, which makes the edge show
        // below it: the brown disc reaches y = 52 and the face 45. At the top the face reaches -49
        // and hides both discs.
        p.outlined(circle({0, -2}, 47), radial({-16, -22}, 70, hex(0xfff09a), hex(0xf7a91c)), kInk,
                   4);
        p.fill(ring({0, -2}, 36, 4), hex(0xd9870f, 0.8f));
        p.outlined(star({0, -2}, 5, 24, 11),
                   linear({0, -26}, hex(0xfffbe0), {0, 20}, hex(0xffd54d)), hex(0xc77a0f), 3);
        p.shine(ellipse({-20, -24}, 12, 18), 0.7f);
    });
}

Canvas crown(int w, int h) {
    return picture(w, h, [w](const Pen& pen) {
        // The width alone sets the scale, and h just sizes the canvas, so keep the two in
        // proportion: 90 by 70 and 110 by 86 are both about 1.28 to 1.
        float s = w / 130.0f;
        Pen p = pen.within(Affine::scale(s, s));
        Shape body = offset(
            polygon({{-54, 30}, {-58, -22}, {-28, 2}, {0, -38}, {28, 2}, {58, -22}, {54, 30}}), 4);
        p.outlined(body, linear({0, -38}, hex(0xfff08a), {0, 34}, hex(0xf39c12)), kInk, 5);
        p.fill(roundedBox({0, 26}, {56, 8}, 4), hex(0xe08a0c));
        // Each ball is centred 4 points above a tip of the polygon, so moving a tip means moving
        // its ball.
        for (Vec2 c : {Vec2{-58, -26}, Vec2{0, -42}, Vec2{58, -26}})
            p.outlined(circle(c, 8), solid(hex(0xffffff)), kInk, 3);
        p.outlined(circle({0, 8}, 9), solid(hex(0xff4f7b)), kInk, 3);
        for (float side : {-1.0f, 1.0f})
            p.outlined(circle({side * 30, 12}, 6), solid(hex(0x3ad1ff)), kInk, 3);
    });
}

Canvas beams() {
    return picture(420, 420, [](const Pen& p) {
        // Twelve rays 30 degrees apart fill the circle. Each is 30 points to either side at a
        // distance of 205, about 17 degrees wide, which leaves gaps of about 13.
        for (int i = 0; i < 12; ++i) {
            Shape ray =
                transformed(polygon({{0, 0}, {-30, -205}, {30, -205}}), Affine::rotate(i * 30.0f));
            // The fade depends on distance from the centre, so it is the same for every rotated
            // ray: alpha 0.75 up to 60, half that at 132.5 and zero at 205.
            p.fill(ray, [](Vec2 q) {
                return withAlpha(hex(0xfff2a8), 0.75f * (1 - smoothstep(60, 205, length(q))));
            });
        }
        p.fill(circle({0, 0}, 110), radial({0, 0}, 110, hex(0xfffbe0, 0.8f), hex(0xfff2a8, 0)));
    });
}

// The gift clock: a cream badge with two bells, wide enough for a countdown.
Canvas clockBadge() {
    return picture(250, 100, [](const Pen& p) {
        // The bells go first so that the face covers their lower parts. Each is turned about its
        // own centre and then moved; the reverse order would swing it around the badge's centre.
        for (float side : {-1.0f, 1.0f})
            p.outlined(transformed(ellipse({0, 0}, 20, 13),
                                   Affine::translate({side * 84, -30}) * Affine::rotate(side * 25)),
                       solid(hex(0xffc93c)), kInk, 4);
        Shape face = roundedBox({0, 6}, {112, 36}, 36);
        p.shadow(face, {0, 5}, hex(0x1b1030, 0.3f), 5);
        p.outlined(face, linear({0, -30}, hex(0xffffff), {0, 42}, hex(0xe9e4ff)), hex(0x6467af), 5);
    });
}

Canvas freezeBonus() {
    return picture(130, 130, [](const Pen& p) {
        Shape orb = circle({0, 0}, 56);
        p.shadow(orb, {0, 4}, hex(0x1b1030, 0.3f), 5);
        p.outlined(orb, radial({-18, -22}, 80, hex(0xe6fbff), hex(0x4fb8f0)), kInk, 5);
        for (int i = 0; i < 6; ++i) {
            Affine turn = Affine::rotate(i * 60.0f);
            // One arm pointing up: a spine with two barbs that branch off at y = -24. The loop
            // turns it in steps of 60 degrees.
            Shape arm = unite(
                capsule({0, 0}, {0, -38}, 4.5f),
                unite(capsule({0, -24}, {-11, -35}, 3.5f), capsule({0, -24}, {11, -35}, 3.5f)));
            Shape t = transformed(arm, turn);
            // A blue copy grown by 3 lies under the white arm and shows as its rim.
            p.fill(offset(t, 3), hex(0x1c5f9e));
            p.fill(t, kWhite);
        }
        p.shine(ellipse({-22, -26}, 12, 18), 0.6f);
    });
}

Canvas magnetBonus() {
    return picture(130, 130, [](const Pen& p) {
        Pen m = p.within(Affine::rotate(-30));
        // With y down, 180 to 360 degrees is the upper half of the ring. Its band covers 18 to 42
        // points from the centre, the same span as the legs, and the legs start at y = -4 where it
        // ends, so the joints are flush.
        Shape horseshoe = arc({0, -4}, 30, 180, 360, 24);
        Shape legs = unite(roundedBox({-30, 18}, {12, 22}, 2), roundedBox({30, 18}, {12, 22}, 2));
        Shape body = unite(horseshoe, legs);
        m.shadow(body, {0, 4}, hex(0x1b1030, 0.3f), 5);
        m.outlined(body, linear({0, -46}, hex(0xff7b7b), {0, 30}, hex(0xd62839)), kInk, 5);
        for (float side : {-1.0f, 1.0f})
            m.outlined(roundedBox({side * 30, 34}, {12, 8}, 2), solid(hex(0xe8ecf5)), kInk, 4);
        m.shine(capsule({-34, -10}, {-10, -30}, 5), 0.7f);
    });
}

Canvas bar(bool progress) {
    return picture(204, 38, [progress](const Pen& p) {
        // Both bar pieces share this shape and canvas size, so they coincide when laid over each
        // other. A change for one piece alone would break that.
        Shape track = roundedBox({0, 0}, {96, 12}, 12);
        p.shadow(track, {0, 4}, hex(0x1b1030, 0.35f), 4);
        if (progress)
            p.outlined(track, linear({0, -12}, hex(0xffffff), {0, 12}, hex(0xd8e6ff)),
                       hex(0x6467af), 3);
        else
            p.outlined(track, solid(hex(0x2b2350, 0.55f)), hex(0xffffff, 0.9f), 3);
    });
}

Canvas thumb() {
    return picture(40, 40, [](const Pen& p) {
        p.shadow(circle({0, 0}, 13), {0, 3}, hex(0x1b1030, 0.35f), 3);
        p.outlined(circle({0, 0}, 13), radial({-4, -5}, 16, hex(0xffffff), hex(0xc9c2f5)),
                   hex(0x6467af), 3);
    });
}

}  // namespace

std::vector<Sprite> bonusSprites() {
    std::vector<Sprite> s;
    s.push_back({"coin.png", coin(120)});
    s.push_back({"slow.png", freezeBonus()});
    s.push_back({"magnet.png", magnetBonus()});
    s.push_back({"crown.png", crown(90, 70)});
    s.push_back({"crown_big.png", crown(110, 86)});
    s.push_back({"beams.png", beams()});
    s.push_back({"time.png", clockBadge()});
    // The flag picks the look: false is the dark translucent track, true the light filled piece.
    // Both have the same size, so swapped flags would show up only on screen.
    s.push_back({"whiteBarTrack_shadow.png", bar(false)});
    s.push_back({"whiteBarProgress_shadow.png", bar(true)});
    s.push_back({"sliderThumb.png", thumb()});
    return s;
}

}  // namespace assetgen
