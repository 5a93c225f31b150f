// The button frames of the first atlas.
#include "tools/assetgen/ui_art.h"

#include "tools/assetgen/ui_glyphs.h"
#include "tools/assetgen/ui_style.h"

namespace assetgen {

namespace {

// Paints the button frames, most of them by handing roundButton a colour and a small drawing for
// the glyph. roundButton paints the body first and then runs that drawing with a pen scaled to a
// 200-point layout, so glyph coordinates hold at any button size. The video pill has another
// outline, so it calls buttonBody itself. buttonSprites collects the finished canvases under their
// frame names.
constexpr int kButton = 200;
constexpr Rgba kPurple = hex(0x8a6cf0), kGold = hex(0xffb526), kPink = hex(0xff5f95),
               kGreen = hex(0x37c96b), kBlue = hex(0x3aa6ff), kRed = hex(0xff5b6b),
               kOrange = hex(0xff8a2b);

Canvas musicButton(bool on) {
    return roundButton(kButton, kPurple, [on](const Pen& p) {
        glyph(p, noteGlyph());
        if (!on) strike(p, 52);
    });
}

Canvas sfxButton(bool on) {
    return roundButton(kButton, kPurple, [on](const Pen& p) {
        // The speaker moves left to make room for the waves, whose own shift adds to it: -8 + 6 =
        // -2. The strike uses the unshifted pen and stays centred on the button.
        Pen left = p.moved({-8, 0});
        glyph(left, speakerGlyph());
        if (on) glyph(left.moved({6, 0}), soundWavesGlyph());
        if (!on) strike(p, 52);
    });
}

void giftGlyph(const Pen& p, Rgba ribbon) {
    glyph(p, roundedBox({0, 16}, {46, 36}, 8));
    glyph(p, roundedBox({0, -28}, {56, 14}, 7));
    // The band is painted after box and lid and spans y = -44 to 56, so it crosses both, from -42
    // to 52.
    Shape band = roundedBox({0, 6}, {11, 50}, 4);
    p.outlined(band, solid(ribbon), kInk, 4);
    for (float side : {-1.0f, 1.0f})
        p.outlined(transformed(ellipse({0, 0}, 20, 12),
                               Affine::translate({side * 18, -50}) * Affine::rotate(side * -25)),
                   solid(ribbon), kInk, 4);
}

Canvas videoButton() {
    // A pill: the play sign on the left, room for "+60" and a coin on the right.
    return picture(340, 160, [](const Pen& p) {
        // Raised by 4, as in roundButton, to leave room for the lip: its bottom is at -4 + 66 + 7
        // + 6 = 75, inside the canvas edge at 80.
        Pen up = p.moved({0, -4});
        buttonBody(up, roundedBox({0, 0}, {156, 66}, 66), kOrange);
        Shape screen = roundedBox({-100, 0}, {44, 36}, 12);
        glyph(up, screen);
        // The triangle's centre of mass lies 0.07 of its size left of the given point, about 3 at
        // size 44, so -97 balances it on the screen's centre at -100. The body's colour makes it
        // look cut out.
        up.fill(playGlyph({-97, 0}, 44), kOrange);
    });
}

}  // namespace

std::vector<Sprite> buttonSprites() {
    std::vector<Sprite> s;
    s.push_back({"music_on.png", musicButton(true)});
    s.push_back({"music_off.png", musicButton(false)});
    s.push_back({"sfx_on.png", sfxButton(true)});
    s.push_back({"sfx_off.png", sfxButton(false)});
    s.push_back({"help.png",
                 roundButton(kButton, kPurple, [](const Pen& p) { glyph(p, questionGlyph()); })});
    s.push_back({"cup.png", roundButton(kButton, kGold, [](const Pen& p) {
                     glyph(p, cupGlyph(), hex(0xfff3c4));
                     p.fill(star({0, -30}, 5, 18, 8), kGold);
                 })});
    s.push_back({"gift.png", roundButton(kButton, kPink, [](const Pen& p) {
                     // The gift reaches from about -64 at the bows to 56, so moving it down by 6
                     // brings it close to the middle.
                     giftGlyph(p.moved({0, 6}), hex(0xffd23f));
                 })});
    s.push_back({"gift_d.png", roundButton(kButton, hex(0x9b98ad), [](const Pen& p) {
                     giftGlyph(p.moved({0, 6}), hex(0xc9c6d6));
                 })});
    s.push_back({"shop.png", roundButton(kButton, kGreen, [](const Pen& p) {
                     glyph(p, bagGlyph());
                     p.fill(heartGlyph({0, 18}, 20), hex(0xff5f95));
                 })});
    s.push_back({"like.png", roundButton(kButton, kRed, [](const Pen& p) {
                     glyph(p, heartGlyph({0, 4}, 52));
                 })});
    s.push_back({"share_android.png",
                 roundButton(kButton, kBlue, [](const Pen& p) { glyph(p, shareGlyph()); })});
    s.push_back({"back.png",
                 roundButton(kButton, kPurple, [](const Pen& p) { glyph(p, backArrowGlyph()); })});
    // The larger size needs no new coordinates, since roundButton scales the glyph by 220 / 200 =
    // 1.1.
    s.push_back(
        {"restart.png", roundButton(220, kGreen, [](const Pen& p) { glyph(p, restartGlyph()); })});
    s.push_back({"video.png", videoButton()});
    return s;
}

}  // namespace assetgen
