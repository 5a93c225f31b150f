// Shop pieces: the item card, the selection glow, the lock, the tab and panel slices, the
// tab's egg icon.
#include "tools/assetgen/ui_art.h"
#include "tools/assetgen/ui_style.h"

namespace assetgen {

namespace {

// Paints the shop's pieces and returns them with their frame names. The tab and the panel share
// these two colours, so they match where they meet. Most pieces use picture, which puts the origin
// at the canvas centre; the panel slice makes its own canvas because its origin must sit higher.
// Each piece is painted from back to front: shadow or lip, then body, then details.
constexpr Rgba kPanel = hex(0xf4efff), kPanelEdge = hex(0x6467af);

Canvas itemCard() {
    return picture(380, 460, [](const Pen& p) {
        Shape card = roundedBox({0, -4}, {178, 216}, 40);
        p.shadow(card, {0, 8}, hex(0x1b1030, 0.3f), 6);
        // The lip is the card moved down by 8 and grown by 5, so it ends at y = 225, inside the
        // canvas edge at 230.
        p.moved({0, 8}).fill(offset(card, 5), darker(kPanelEdge, 0.2f));
        p.outlined(card, linear({0, -220}, hex(0xffffff), {0, 212}, hex(0xe3dcff)), kPanelEdge, 5);
        p.fill(roundedBox({0, -4}, {160, 198}, 30),
               radial({0, -30}, 220, hex(0xffffff, 0.7f), hex(0xd6ccff, 0.35f)));
    });
}

Canvas selectionGlow() {
    return picture(372, 452, [](const Pen& p) {
        // This frame is 6 points smaller than the card on each side and shares its centre, so it
        // lies just inside the card's border when both are centred on one point.
        Shape frame = roundedBox({0, -4}, {172, 210}, 36);
        // Subtracting a shrunken copy leaves a band, here from 4 outside the frame to 12 inside.
        // The solid 9-point band goes on top.
        p.fill(subtract(offset(frame, 4), offset(frame, -12)), hex(0xffd23f, 0.5f), 8);
        p.fill(subtract(frame, offset(frame, -9)), hex(0xffc21a));
        Shape badge = circle({140, -176}, 26);
        p.outlined(badge, solid(hex(0x37c96b)), kInk, 4);
        // Both strokes share the point (137, -166), and their round ends form the corner of the
        // tick.
        p.fill(
            unite(capsule({128, -176}, {137, -166}, 4.5f), capsule({137, -166}, {154, -186}, 4.5f)),
            kWhite);
    });
}

Canvas padlock() {
    return picture(170, 200, [](const Pen& p) {
        Shape shackle = arc({0, -28}, 40, 180, 360, 17);
        // The legs' radius of 8.5 is half the arc's width, so the joints are smooth. They run to y
        // = 6, below the body's top at -10, and the body painted later hides their ends.
        shackle = unite(
            shackle, unite(capsule({-40, -28}, {-40, 6}, 8.5f), capsule({40, -28}, {40, 6}, 8.5f)));
        p.outlined(shackle, linear({0, -80}, hex(0xe9ecf5), {0, 10}, hex(0x9aa0b8)), kInk, 5);
        Shape body = roundedBox({0, 40}, {62, 50}, 16);
        p.shadow(body, {0, 6}, hex(0x1b1030, 0.3f), 6);
        p.outlined(body, linear({0, -10}, hex(0xffd75e), {0, 90}, hex(0xf0a020)), kInk, 5);
        Shape hole = unite(circle({0, 30}, 11), polygon({{-6, 32}, {6, 32}, {9, 62}, {-9, 62}}));
        p.fill(hole, kInk);
        p.shine(roundedBox({-32, 16}, {14, 20}, 8), 0.6f);
    });
}

// A tab: rounded top corners, open at the bottom where it meets the panel.
Canvas tab() {
    return picture(106, 130, [](const Pen& p) {
        // The box reaches y = 80 but the canvas ends at 65, which cuts off the bottom outline.
        Shape tab = roundedBox({0, 10}, {46, 70}, 34);
        p.outlined(tab, linear({0, -60}, hex(0xffffff), {0, 40}, kPanel), kPanelEdge, 6);
    });
}

// The panel slice: left and right caps 53, top cap 38; the 1-pixel centre stretches.
Canvas panelSlice() {
    Canvas c(107, 104);
    // The origin is 4 above the middle, leaving 6 pixels over the panel and 14 under it for lip
    // and shadow. The top corners end at 48 - 42 + 32 = 38, exactly the top cap, so stretching
    // doesn't distort them.
    Pen p(c, Affine::translate({53.5f, 48}));
    Shape panel = roundedBox({0, 0}, {47.5f, 42}, 32);
    p.shadow(panel, {0, 6}, hex(0x1b1030, 0.35f), 5);
    p.moved({0, 6}).fill(offset(panel, 6), darker(kPanelEdge, 0.25f));
    p.outlined(panel, solid(kPanel), kPanelEdge, 6);
    return c;
}

Canvas eggIcon() {
    return picture(90, 110, [](const Pen& p) {
        Shape e = egg({0, 0}, 34, 44, 0.14f);
        p.outlined(e, radial({-12, -18}, 60, hex(0xd3b4ff), hex(0x7b46d6)), kInk, 4);
        p.fill(circle({-12, -6}, 6), kInk);
        p.fill(circle({12, -6}, 6), kInk);
        // With y down, 30 to 150 degrees is the lower part of the circle, which makes a smile.
        p.fill(arc({0, 4}, 10, 30, 150, 3.5f), kInk);
        p.shine(ellipse({-16, -26}, 6, 11), 0.6f);
    });
}

}  // namespace

std::vector<Sprite> shopSprites() {
    std::vector<Sprite> s;
    s.push_back({"item.png", itemCard()});
    s.push_back({"selection.png", selectionGlow()});
    s.push_back({"lock.png", padlock()});
    s.push_back({"tab_l.png", tab()});
    s.push_back({"slice_shop.png", panelSlice()});
    s.push_back({"egg_icon.png", eggIcon()});
    return s;
}

}  // namespace assetgen
