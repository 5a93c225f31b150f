// The egg shop's panel: the eggs tab, the nine-slice panel and the table of egg cells (their
// contents: shop_list.cpp).
#include "engine/media/scale9_sprite.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/table_view.h"
#include "scene/hello_world.h"

void HelloWorld::buildShopPanel() {
    engine::Size panel{W * 0.9f, H * 0.95f - B - T - 400};

    auto* tab = engine::Scale9Sprite::createWithSpriteFrameName("tab_l.png", {52, 0, 1, 1});
    tab->setPreferredSize({panel.width * 0.55f, tab->getOriginalSize().height});
    engine::Size tabSize = tab->getContentSize();
    engine::Sprite* eggIcon = engine::Sprite::createWithSpriteFrameName("egg_icon.png");
    eggIcon->setPosition(tabSize.width / 2.25f, tabSize.height / 1.55f);
    tab->addChild(eggIcon);
    eggsTab = engine::MenuItemSprite::create(tab, tab, [this](engine::Ref* s) { onShop(s); });
    eggsTab->setAnchorPoint({0.5f, 0});
    eggsTab->setPosition(W * 0.05f + tabSize.width / 2, H * 0.95f - T - 256);
    engine::Menu* tabMenu = engine::Menu::create(eggsTab);
    tabMenu->setPosition(0, 0);
    shopLayer->addChild(tabMenu, 6);

    auto* frame = engine::Scale9Sprite::createWithSpriteFrameName("slice_shop.png", {53, 38, 1, 1});
    frame->setPreferredSize(panel);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(W * 0.05f, B + 200);
    shopPanel = frame;
    shopLayer->addChild(shopPanel, 5);

    eggsTable = engine::TableView::create(this, panel - engine::Size{25, 50});
    eggsTable->setDelegate(this);
    eggsTable->setPosition(W * 0.05f + 12.5f, B + 230);
    shopLayer->addChild(eggsTable, 10);
    eggsTable->reloadData();
}
