// Snow caps of the freeze, the tutorial hand and its spot, the banner band and edge, and
// the small textures the particle systems draw.
#include "tools/assetgen/egg_kit.h"
#include "tools/assetgen/ui_art.h"
#include "tools/assetgen/ui_style.h"

namespace assetgen {

namespace {

// Both caps are children of the egg's armature, so they are drawn at its double scale;
// `centre` is where the scene puts the sprite, in egg space (design points, y down).
Canvas snowCap(int w, int h, Vec2 centre, const Drawing& draw) {
    return picture(w, h, [&](const Pen& p) {
        draw(p.within(Affine::scale(2, 2) * Affine::translate(centre * -1)));
    });
}

void snowPaint(const Pen& p, const Shape& s) {
    p.outlined(s, linear({0, -150}, hex(0xffffff), {0, 40}, hex(0xcfe9ff)), hex(0x6c8fd0), 4);
}

Canvas snowTop() {
    return snowCap(440, 300, {-5, -135}, [](const Pen& p) {
        Shape shell = offset(egg({0, 0}, kEggRx, kEggRy, kEggTaper), 7);
        // A wavy lower edge with icicles.
        Shape band = roundedBox({0, -160}, {140, 54}, 1);
        for (int i = -3; i <= 3; ++i)
            band = unite(band, circle({i * 26.0f, -106 + (i % 2 ? 6.0f : -2.0f)}, 16));
        Shape cap = intersect(shell, band);
        for (float x : {-52.0f, 8.0f, 60.0f})
            cap = unite(cap, intersect(offset(shell, -2), capsule({x, -100}, {x, -80}, 6)));
        snowPaint(p, cap);
        p.shine(ellipse({-30, -128}, 18, 6), 0.8f);
    });
}

Canvas snowBottom() {
    return snowCap(600, 200, {-2.5f, 155}, [](const Pen& p) {
        Shape drift = ellipse({0, 160}, 138, 26);
        for (int i = -2; i <= 2; ++i)
            drift = unite(drift, circle({i * 44.0f, 140 + std::abs(i) * 6.0f}, 24));
        snowPaint(p, drift);
        for (float x : {-90.0f, 30.0f, 100.0f})
            p.fill(circle({x, 150}, 3), hex(0xffffff));
    });
}

// A pointing hand, fingertip at the top left (the scene anchors it there).
Canvas hand() {
    return picture(180, 240, [](const Pen& p) {
        Rgba skin = hex(0xffd7b5);
        Pen h = p.within(Affine::translate({4, 8}) * Affine::rotate(-12));
        Shape finger = capsule({-36, -84}, {-36, -10}, 17);
        Shape palm = roundedBox({2, 44}, {56, 58}, 30);
        Shape knuckles =
            unite(unite(circle({-2, -6}, 17), circle({26, 0}, 16)), circle({48, 10}, 14));
        Shape thumb = capsule({-56, 40}, {-40, 6}, 16);
        Shape whole = unite(unite(finger, palm), unite(knuckles, thumb));
        h.shadow(whole, {6, 8}, hex(0x1b1030, 0.3f), 8);
        h.outlined(whole, linear({-40, -100}, lighter(skin, 0.3f), {40, 100}, darker(skin, 0.12f)),
                   kInk, 5);
        h.fill(capsule({-8, 8}, {-8, 22}, 2.5f), darker(skin, 0.35f));
        h.fill(capsule({20, 14}, {20, 26}, 2.5f), darker(skin, 0.35f));
        h.fill(roundedBox({-36, -88}, {9, 9}, 5), hex(0xffffff, 0.65f));  // the nail
        h.fill(roundedBox({2, 102}, {58, 12}, 6), hex(0x8a6cf0));         // a purple cuff
    });
}

Canvas handSpot() {
    return picture(140, 140, [](const Pen& p) {
        p.fill(circle({0, 0}, 64), radial({0, 0}, 64, hex(0xffffff, 0.9f), hex(0xfff3a0, 0)));
        p.fill(ring({0, 0}, 44, 7), hex(0xffffff, 0.8f), 3);
    });
}

// The banner band: a deep translucent purple, darker at its edges.
Canvas band() {
    return picture(32, 310, [](const Pen& p) {
        p.fill(roundedBox({0, 0}, {17, 156}, 1), [](Vec2 q) {
            float edge = std::fabs(q.y) / 155;
            return withAlpha(mix(hex(0x5b3fa8), hex(0x2b1a63), edge * edge), 0.88f);
        });
    });
}

Canvas bandEdge() {
    return picture(32, 16, [](const Pen& p) {
        p.fill(roundedBox({0, 0}, {17, 3}, 1), hex(0xffd23f));
        p.fill(roundedBox({0, -5}, {17, 2}, 1), hex(0x2b1a63, 0.6f));
        p.fill(roundedBox({0, 5}, {17, 2}, 1), hex(0x2b1a63, 0.6f));
    });
}

}  // namespace

std::vector<Sprite> effectSprites() {
    std::vector<Sprite> s;
    s.push_back({"snow_up.png", snowTop()});
    s.push_back({"snow_down.png", snowBottom()});
    s.push_back({"hand1.png", hand()});
    s.push_back({"hand_spot.png", handSpot()});
    s.push_back({"bb.png", band()});
    s.push_back({"cc.png", bandEdge()});
    return s;
}

std::vector<Sprite> particleSprites() {
    std::vector<Sprite> s;
    s.push_back(
        {"particle_dot.png", picture(64, 64, [](const Pen& p) {
             p.fill(circle({0, 0}, 30), radial({0, 0}, 30, hex(0xffffff), hex(0xffffff, 0)));
         })});
    s.push_back({"particle_star.png", picture(64, 64, [](const Pen& p) {
                     p.fill(star({0, 0}, 5, 30, 13), kWhite, 1.5f);
                 })});
    s.push_back({"particle_flake.png", picture(64, 64, [](const Pen& p) {
                     for (int i = 0; i < 3; ++i)
                         p.fill(
                             transformed(capsule({0, -28}, {0, 28}, 4), Affine::rotate(i * 60.0f)),
                             kWhite);
                 })});
    s.push_back({"particle_shard.png", picture(64, 64, [](const Pen& p) {
                     p.fill(polygon({{-8, -28}, {22, -6}, {6, 26}, {-22, 8}}), kWhite, 1.5f);
                 })});
    return s;
}

}  // namespace assetgen
