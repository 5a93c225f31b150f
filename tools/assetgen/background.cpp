// Background scene and catalogue pictures.
#include "tools/assetgen/background.h"

#include "tools/assetgen/dice.h"
#include "tools/assetgen/egg_kit.h"
#include "tools/assetgen/ui_style.h"

namespace assetgen {

namespace {

// Paints the large scene and the two small banner pictures from simple shapes. background layers
// its canvas from back to front, sky, sun, clouds, dots and hills, so the order of its calls
// decides what covers what. The cloud helper joins its circles and base into one shape before
// filling, because separate translucent fills would show darker overlaps; s scales both the
// offsets and the radii about `at`. cataloguePicture draws a tile and clips to it whatever may run
// past its edge.
void cloud(const Pen& p, Vec2 at, float s, float alpha) {
    Shape puff =
        unite(unite(circle(at + Vec2{-60, 10} * s, 48 * s), circle(at + Vec2{0, -18} * s, 66 * s)),
              unite(circle(at + Vec2{64, 8} * s, 52 * s),
                    roundedBox(at + Vec2{0, 30} * s, Vec2{110, 28} * s, 28 * s)));
    p.fill(puff, hex(0xffffff, alpha), 6);
}

void hill(const Pen& p, float top, float amplitude, float phase, Rgba light, Rgba dark) {
    auto height = [=](float x) {
        return top + amplitude * std::sin(x / 260.0f + phase) +
               amplitude * 0.4f * std::sin(x / 97.0f + phase * 2);
    };
    // The two waves together swing at most 1.4 amplitudes, so this bound lies at or above the
    // highest crest: top 1560 with amplitude 60 gives 1476.
    p.fill(belowCurve(height, 0, 1536, top - amplitude * 1.4f, 2048),
           linear({0, top - amplitude}, light, {0, 2048}, dark));
}

}  // namespace

Canvas background() {
    Canvas c(1536, 2048);
    Pen p(c, Affine{});
    p.fill(roundedBox({768, 1024}, {768, 1024}, 1),
           linear({0, 0}, hex(0x9fd3ff), {0, 1500}, hex(0xffe3f1)));
    p.fill(circle({1180, 420}, 150), hex(0xfff6c9, 0.9f), 40);
    p.fill(circle({1180, 420}, 300), hex(0xfff6c9, 0.25f), 160);
    cloud(p, {300, 330}, 1.3f, 0.85f);
    cloud(p, {1020, 760}, 1.0f, 0.7f);
    cloud(p, {420, 1120}, 0.8f, 0.55f);
    cloud(p, {1320, 1260}, 0.9f, 0.5f);
    // The fixed seed repeats the same dots on each run; adding a draw shifts the values of the
    // dots after it.
    Dice dice(11);
    for (int i = 0; i < 14; ++i)
        p.fill(circle({dice.between(0, 1536), dice.between(80, 1500)}, dice.between(14, 40)),
               hex(0xffffff, dice.between(0.12f, 0.25f)), 10);
    // Each later hill starts lower, swings less and is a deeper green, and it paints over the one
    // behind. The differing phases keep the crests from lining up.
    hill(p, 1560, 60, 0.5f, hex(0xb8e6a6), hex(0x7fcf86));
    hill(p, 1700, 50, 2.1f, hex(0x9ddc8c), hex(0x56b869));
    hill(p, 1850, 40, 4.0f, hex(0x7fd07a), hex(0x3f9f55));
    return c;
}

// Kind 0 gives the star; any other value gives the bubbles.
Canvas cataloguePicture(int kind) {
    return picture(260, 260, [kind](const Pen& p) {
        Shape tile = roundedBox({0, 0}, {120, 120}, 44);
        Rgba top = kind == 0 ? hex(0xff9a3c) : hex(0x4fd1c5),
             bottom = kind == 0 ? hex(0xff4f7b) : hex(0x3a6df0);
        p.outlined(tile, linear({0, -120}, top, {0, 120}, bottom), kInk, 6);
        // The planet below reaches down to y 290 while the tile ends at 120, so it needs this
        // clipped pen to show as a curved horizon.
        Pen inside = p.clipped(tile);
        if (kind == 0) {
            // "Star Hopper": a star with a face jumping over a planet.
            inside.fill(circle({0, 170}, 120), hex(0x7b46d6));
            Shape s = star({0, -20}, 5, 70, 32);
            p.outlined(s, linear({0, -90}, hex(0xfff6a8), {0, 40}, hex(0xffc21a)), kInk, 5);
            p.fill(circle({-14, -22}, 7), kInk);
            p.fill(circle({14, -22}, 7), kInk);
            p.fill(arc({0, -14}, 12, 30, 150, 4), kInk);
        } else {
            // "Bubble Garden": bubbles rising from a flower.
            for (auto [x, y, r] : {std::tuple{-50.0f, -60.0f, 26.0f},
                                   {30.0f, -80.0f, 34.0f},
                                   {60.0f, -10.0f, 18.0f}}) {
                inside.fill(circle({x, y}, r), hex(0xffffff, 0.35f));
                inside.fill(ring({x, y}, r, 4), hex(0xffffff, 0.9f));
            }
            // Each petal's base sits at the origin, so turning it in steps of 60 degrees before
            // the move fans six petals around (-10, 60).
            for (int i = 0; i < 6; ++i)
                p.outlined(transformed(ellipse({0, -26}, 16, 26),
                                       Affine::translate({-10, 60}) * Affine::rotate(i * 60.0f)),
                           solid(hex(0xffd1e8)), kInk, 4);
            // Drawn after the petals to cover the point where they meet.
            p.outlined(circle({-10, 60}, 16), solid(hex(0xffc21a)), kInk, 4);
        }
        inside.shine(ellipse({-60, -80}, 30, 50), 0.35f);
    });
}

}  // namespace assetgen
