// The egg shop's table, whose data source and delegate this scene is: one cell per egg (its
// picture when owned, else a lock with the price; the selection mark on the chosen egg) and a
// last cell announcing more, the press highlight, and the tap that buys and selects an egg
// and swaps the playing egg at once.
#include <string>

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/table_view.h"
#include "items/items_manager.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "scene/static_tables.h"
#include "services/activity_bridge.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"

namespace {
const engine::Size kCellSize{420, 500};
constexpr int kEggPrice = 200;  // every egg for sale: the check, the amount taken, the label
constexpr const char* kPurchaseSound = "audio/little_robot_sound_factory_Collect_Point_00.mp3";
// Node tags inside a cell.
constexpr int kContentTag = 101, kItemFrameTag = 100;
constexpr int kIconTag = 200, kPriceTag = 201, kPriceCoinTag = 202;

int eggCount() {
    return int(ItemsManager::getInstance()->getItems().size());
}

bool isOwned(int index) {
    return ItemsManager::getInstance()->getItems()[index].purchased;
}

std::string eggPicture(int index) {
    return std::string("iaps/") + animations[index] + ".png";
}

engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

engine::Node* itemFrameOf(engine::Node* cell) {
    engine::Node* content = cell->getChildByTag(kContentTag);
    return content ? content->getChildByTag(kItemFrameTag) : nullptr;
}

void showIcon(engine::Node* itemFrame, const std::string& frame) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
    icon->setPosition(centreOf(itemFrame));
    itemFrame->addChild(icon, 1, kIconTag);
}

void showPrice(engine::Node* itemFrame) {
    engine::Size size = itemFrame->getContentSize();
    engine::Label* price = outlinedLabel(std::to_string(kEggPrice), 70);
    price->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    price->setPosition(size.width / 2.5f, size.height * 0.15f);
    itemFrame->addChild(price, 0, kPriceTag);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin.png");
    coin->setScale(0.75f);
    coin->setPosition(price->getPositionX() + price->getContentSize().width / 2 + 50,
                      price->getPositionY());
    itemFrame->addChild(coin, 0, kPriceCoinTag);
}

void showMoreEggsComing(engine::Node* itemFrame) {
    engine::Label* text = outlinedLabel("MORE\nEGGS\nCOMING\nSOON!", 70);
    text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text->setPosition(centreOf(itemFrame));
    itemFrame->addChild(text);
}
}  // namespace

void HelloWorld::reloadEggsList() {
    eggsTable->reloadData();
}

engine::Size HelloWorld::cellSizeForTable(engine::TableView*) {
    return kCellSize;
}

engine::Size HelloWorld::tableCellSizeForIndex(engine::TableView*, int) {
    return kCellSize;
}

int HelloWorld::numberOfCellsInTableView(engine::TableView*) {
    return eggCount() + 1;  // every egg, then the "more eggs" cell
}

engine::TableViewCell* HelloWorld::tableCellAtIndex(engine::TableView* table, int idx) {
    if (engine::TableViewCell* built = table->cellAtIndex(idx)) return built;
    engine::TableViewCell* cell = engine::TableViewCell::create();
    engine::Node* content = engine::Node::create();
    content->setContentSize(kCellSize);
    content->setAnchorPoint({0, 0});
    engine::Sprite* itemFrame = engine::Sprite::createWithSpriteFrameName("item.png");
    itemFrame->setPosition(kCellSize.width / 2, kCellSize.height / 2);
    content->addChild(itemFrame, 0, kItemFrameTag);
    cell->addChild(content, 0, kContentTag);

    if (idx >= eggCount()) {
        showMoreEggsComing(itemFrame);
    } else if (isOwned(idx)) {
        if (idx == eggIndex) moveSelectionMarkTo(itemFrame);
        showIcon(itemFrame, eggPicture(idx));
    } else {
        showIcon(itemFrame, "lock.png");
        showPrice(itemFrame);
    }
    return cell;
}

void HelloWorld::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (engine::Node* itemFrame = itemFrameOf(cell)) itemFrame->setScale(0.9f);
}

void HelloWorld::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (engine::Node* itemFrame = itemFrameOf(cell)) itemFrame->setScale(1.0f);
}

void HelloWorld::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    playSound(kClickSound);
    int index = cell->getIdx();
    if (index == eggIndex || index < 0 || index >= eggCount()) return;
    if (!isOwned(index) && !buyEgg(index)) return;
    selectEgg(index);
    swapPlayingEgg();
    showSelectedEgg(itemFrameOf(cell), index);
    logEventFabric("Egg", "Select", animations[index]);
}

bool HelloWorld::buyEgg(int index) {
    if (money < kEggPrice) return false;  // no message: the click was all
    addMoney(-kEggPrice);
    ItemsManager::getInstance()->purchaseItem(index);
    playSound(kPurchaseSound);
    logEventFabric("Egg", "Purchase", animations[index]);
    return true;
}

void HelloWorld::selectEgg(int index) {
    eggIndex = index;
    UserData::getInstance()->set_int(index, save_key::egg);
    UserData::getInstance()->serialize();
}

void HelloWorld::swapPlayingEgg() {
    if (egg) {
        eggArmature->removeFromParent();
        egg->removeFromParent();
        for (engine::ParticleSystem* particles : explosionParticles)
            particles->removeFromParent();
        explosionParticles.clear();
    }
    createEgg();
}

void HelloWorld::showSelectedEgg(engine::Node* itemFrame, int index) {
    itemFrame->removeChildByTag(kIconTag);
    itemFrame->removeChildByTag(kPriceTag);
    itemFrame->removeChildByTag(kPriceCoinTag);
    showIcon(itemFrame, eggPicture(index));
    moveSelectionMarkTo(itemFrame);
}

void HelloWorld::moveSelectionMarkTo(engine::Node* itemFrame) {
    if (selectionMark->getParent()) selectionMark->removeFromParentAndCleanup(false);
    selectionMark->setPosition(centreOf(itemFrame));
    itemFrame->addChild(selectionMark.get());
}
