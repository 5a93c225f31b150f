// Mock-ups of the start screen, the shop and the game over, laid out by the game's rules,
// to see the pack together at phone size.
#include <algorithm>

#include "engine/core/scene.h"
#include "engine/media/scale9_sprite.h"
#include "scene/static_tables.h"
#include "tools/contact_sheet/screen_kit.h"
#include "tools/contact_sheet/sheet.h"
#include "tools/contact_sheet/sheets.h"

namespace contact_sheet {

namespace {

// Builds three full-size mock-up screens and places them side by side, shrunk, on one sheet. Each
// builder starts from screen(), measures frames with sizeOf() to work out margins and neighbours,
// and returns the finished container to writeScreensSheet(). That function scales and places each
// container, then hides the background's overhang with strips in the sheet's own colour. Sprites
// nested in other sprites use the parent's coordinates, from its bottom left corner, and follow
// its scale.
engine::Size sizeOf(const std::string& name) {
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(name);
    return probe->getContentSize();
}

engine::Node* startScreen() {
    engine::Node* s = screen();
    float bar = kH - sizeOf("music_on.png").height / 2 - 40;
    float w = sizeOf("music_on.png").width;
    frame(s, "music_on.png", {w / 2 + 40, bar});
    // The 40-point margin, the first button and a 40-point gap make w + 80; half a width more
    // reaches this button's centre.
    frame(s, "sfx_on.png", {w + 80 + w / 2, bar});
    coinCounter(s, 260);
    frame(s, "help.png", {kW - w / 2 - 40, kH - 120 - w / 2 - 80});
    float b = bottomRow(w);
    frame(s, "cup.png", {w / 2 + 40, b});
    engine::Sprite* gift = frame(s, "gift_d.png", {kW / 2, b});
    engine::Size clock = sizeOf("time.png");
    // Placed in the gift's own space: the clock's centre is 0.7 of its height above w, so its
    // lower edge clears that line by 0.2 of its height.
    engine::Sprite* badge = frame(gift, "time.png", {clock.width / 2, w + clock.height * 0.7f});
    engine::Label* left = engine::Label::createWithTTF("07:42:10", "fonts/PatuaOne.ttf", 45);
    left->setTextColor(engine::Color4B(100, 103, 175, 255));
    left->setPosition({clock.width / 2, clock.height / 2 + 5});
    badge->addChild(left);
    frame(s, "shop.png", {kW - w / 2 - 40, b});
    egg(s, "purple_nibbler", eggHome(), 10);
    frame(s, "coin.png", {260, 1500}, 3);
    frame(s, "slow.png", {880, 820}, 3);
    frame(s, "magnet.png", {300, 700}, 3);
    return s;
}

engine::Node* shopScreen() {
    engine::Node* s = screen();
    // The counter returns its centre line, so the back button and the title line up with it.
    float y = coinCounter(s, 260);
    engine::Size back = sizeOf("back.png");
    frame(s, "back.png", {back.width / 2 + 40, y}, 6);
    engine::Label* title = engine::Label::createWithTTF("SHOP", "fonts/PatuaOne.ttf", 110);
    title->enableShadow(engine::Color4B(0, 0, 0, 160), engine::Size(4, -4));
    title->setPosition({kW / 2, y});
    s->addChild(title, 6);
    engine::Size panel(kW * 0.9f, kH * 0.95f - 400);
    auto* slice = engine::Scale9Sprite::createWithSpriteFrameName("slice_shop.png",
                                                                  engine::Rect(53, 38, 1, 1));
    slice->setPreferredSize(panel);
    slice->setAnchorPoint({0, 0});
    slice->setPosition({kW * 0.05f, 200});
    s->addChild(slice, 5);
    auto* tab =
        engine::Scale9Sprite::createWithSpriteFrameName("tab_l.png", engine::Rect(52, 0, 1, 1));
    engine::Size tabSize(panel.width * 0.55f, sizeOf("tab_l.png").height);
    tab->setPreferredSize(tabSize);
    tab->setAnchorPoint({0.5f, 0});
    // The tab's foot is at 2059.6 and the panel's top at 200 + 1915.6 = 2115.6, so the tab
    // overlaps the panel by 56 points; z 6 keeps it in front.
    tab->setPosition({kW * 0.05f + tabSize.width / 2, kH * 0.95f - 256});
    s->addChild(tab, 6);
    frame(tab, "egg_icon.png", {tabSize.width / 2.25f, tabSize.height / 1.55f});
    // The table: 420 × 500 cells in as many columns as fit, from the top down.
    engine::Size table(panel.width - 25, panel.height - 50);
    // The table is 987.5 wide, so 987.5 / 420 truncates to 2 columns, each widened to 493.75 to
    // use the full width.
    int columns = int(table.width / 420);
    float columnWidth = table.width / columns, top = 230 + table.height;
    for (int i = 0; i < 6; ++i) {
        // The 12.5 is half the 25 points taken off the panel's width, which centres the table.
        // Item 3 falls in column 1, row 1: x = 68.75 + 493.75 * 1.5 = 809.4, y = 2095.6 - 500 -
        // 250 = 1345.6.
        engine::Vec2 centre{kW * 0.05f + 12.5f + columnWidth * (i % columns + 0.5f),
                            top - 500 * (i / columns) - 250};
        engine::Sprite* item = frame(s, "item.png", centre, 10);
        engine::Size w = item->getContentSize();
        bool owned = i == 0 || i == 3;
        frame(item, owned ? "iaps/" + std::string(animations[i]) + ".png" : "lock.png",
              {w.width / 2, w.height / 2}, 1);
        if (i == 0) frame(item, "selection.png", {w.width / 2, w.height / 2});
        if (owned) continue;
        engine::Label* price = outlined(item, "200", 70, {w.width / 2.5f, w.height * 0.15f});
        engine::Sprite* coin = frame(
            item, "coin.png",
            {price->getPosition().x + price->getContentSize().width / 2 + 50, w.height * 0.15f});
        coin->setScale(0.75f);
    }
    return s;
}

engine::Node* gameOverScreen() {
    engine::Node* s = screen();
    // The coin counter stays out of sight after a round: in its place it would cover the
    // clock's right end and crown on a 1125-point-wide screen.
    engine::Label* time = engine::Label::createWithTTF("00:00:12:48", "fonts/ScienceFair.ttf", 120);
    time->setTextColor(engine::Color4B(100, 103, 175, 255));
    time->setAnchorPoint({0, 1});
    engine::Size t = time->getContentSize();
    // With the anchor at the top left, this centres the clock by hand and leaves one clock height
    // free above it.
    time->setPosition({kW / 2 - t.width / 2, kH - t.height});
    s->addChild(time, 100);
    engine::Size crown = sizeOf("crown_big.png");
    // The crowns are children of the clock: each stands 15 points off its end, the left one at
    // negative x.
    frame(time, "crown_big.png", {-15 - crown.width / 2, t.height / 2});
    frame(time, "crown_big.png", {t.width + crown.width / 2 + 15, t.height / 2});
    float w = sizeOf("cup.png").width, b = bottomRow(w);
    frame(s, "cup.png", {w / 2 + 40, b});
    frame(s, "like.png", {kW / 2, b});
    frame(s, "share_android.png", {kW - w / 2 - 40, b});
    engine::Sprite* video = frame(s, "video.png", {kW / 2, 240 + 1.5f * w});
    engine::Size v = video->getContentSize();
    engine::Label* reward = engine::Label::createWithTTF("+60", "fonts/PatuaOne.ttf", 52);
    reward->setAnchorPoint({0, 0.5f});
    reward->setPosition({v.width / 2 - 5, v.height / 2 + 5});
    video->addChild(reward);
    frame(video, "coin.png", {v.width * 0.85f, v.height / 2 + 5})->setScale(0.5f);
    // The cross-promotion banner, opened.
    engine::Sprite* band = frame(s, "bb.png", {kW / 2, kH * 0.5f - 40 + 155});
    engine::Size bb = band->getContentSize();
    band->setAnchorPoint({0.5f, 1});
    band->setScale(kW / bb.width, 310 / bb.height);
    // The strips inherit the band's uneven scale; one hangs from its lower edge, the other stands
    // on its upper edge.
    frame(band, "cc.png", {bb.width / 2, 0})->setAnchorPoint({0.5f, 1});
    frame(band, "cc.png", {bb.width / 2, bb.height})->setAnchorPoint({0.5f, 0});
    engine::Sprite* picture = engine::Sprite::create("catalogue/star_hopper.png");
    engine::Size p = picture->getContentSize();
    picture->setPosition({p.width / 2 + 40, kH / 2 - 40});
    s->addChild(picture, 10);
    engine::Label* text =
        outlined(s, "Try our new game!\nStar Hopper", 60, {p.width + 80, kH / 2 - 40}, 7);
    text->setDimensions(kW - 420, 400);
    text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text->setAnchorPoint({0, 0.5f});
    frame(s, "restart.png", eggHome() + engine::Vec2{0, 200}, 3);
    return s;
}

}  // namespace

bool writeScreensSheet(const std::string& outDir) {
    const float scale = 0.36f, width = kW * scale, height = kH * scale;
    // How far the background reaches past each side of the screen, and a gap that keeps
    // neighbouring screens clear of it.
    const float overflow = (1536 * std::max(1.0f, kH / 2048) - kW) / 2 * scale + 2;
    // Overflow is about 128.6 here, so the strips of neighbouring screens stay 24 points apart.
    const float gap = 2 * overflow + 24;
    Sheet sheet(3, width + gap, height + 10, 1,
                "Tindra at phone size (1080 x 2340): start, shop, game over");
    engine::Node* screens[] = {startScreen(), shopScreen(), gameOverScreen()};
    const char* names[] = {"start screen", "shop", "game over with a banner"};
    for (int i = 0; i < 3; ++i) {
        screens[i]->setAnchorPoint({0.5f, 0.5f});
        screens[i]->setScale(scale);
        engine::Vec2 c = sheet.centre(i, 0);
        screens[i]->setPosition(c);
        sheet.add(screens[i]);
        sheet.cell(i, 0, names[i]);
        // The background is wider than the screen; the phone's edges cut it, so do we.
        for (float side : {-1.0f, 1.0f}) {
            // z 2 puts the strips over the screens, which add() places at 1. Each strip reaches
            // one point past the screen's top and bottom, and ends 4 points above the caption's
            // space.
            auto* edge = engine::LayerColor::create(engine::Color4B(250, 248, 255, 255), overflow,
                                                    height + 2);
            float x = side < 0 ? c.x - width / 2 - overflow : c.x + width / 2;
            edge->setPosition({x, c.y - height / 2 - 1});
            sheet.add(edge, 2);
        }
    }
    return sheet.write(outDir + "/contact_sheet_screens.png");
}

}  // namespace contact_sheet
