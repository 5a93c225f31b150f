// createScene, create and the construction of the scene, step by step; the pieces of the
// screen are built in scene_build_*.cpp, dev_panel.cpp and egg.cpp.

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/static_tables.h"
#include "services/activity_bridge.h"

namespace {
// The layer's colour shows only where the background does not cover the screen.
constexpr engine::Color4B kLayerColours[] = {engine::Color4B::ORANGE, engine::Color4B::BLUE,
                                             engine::Color4B::GREEN, engine::Color4B::RED,
                                             engine::Color4B::YELLOW};
}  // namespace

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Color4B& colour = kLayerColours[randomInt(0, 4)];
    if (HelloWorld* layer = create(colour)) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create(const engine::Color4B& color) {
    auto* layer = new HelloWorld();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A scene built but never shown never exits: whatever still points at it lets go here.
HelloWorld::~HelloWorld() {
    removeSceneEvents();
    if (kit::ads().getListener() == this) kit::ads().setListener(nullptr);
}

bool HelloWorld::initWithColor(const engine::Color4B& color) {
    kit::ads().setListener(this);
    seedRandFromClock();
    if (!LayerColor::initWithColor(color)) return false;
    readLayout();
    buildBackground();
    for (const char* atlas : kAtlases)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    onResetDevValues(nullptr);
    readSavedState();
    setStartValues();
    // Held by the scene: it is not always in the tree, the shop moves it between cells.
    selectionMark = engine::Sprite::createWithSpriteFrameName("selection.png");
    buildLayers();
    buildShopPanel();
    buildCoinCounter();
    buildShopHeader();
    buildTopBar();
    buildStartScreen();
    buildGameOverMenus();
    wireSocialButtons();
    buildGiftBadge();
    buildTimeLabel();
    buildDevPanel();
    createEgg();
    buildNodePools();
    setRoundValues();
    registerSceneEvents();
    scheduleUpdate();
    requestOnlineServices();
    kit::ads().setAutoCaching(false, kit::kAllAdKinds);
    kit::ads().setAutoCaching(true, kit::kRewardedVideo);
    buildTutorHands();
    buildTouchGuides();
    if (help) showEggHandTheWay(1.0f);
    listenToKeys();
    startSceneAudio();
    return true;
}

void HelloWorld::onExit() {
    selectionMark = nullptr;
    removeSceneEvents();
    LayerColor::onExit();
}

void HelloWorld::readLayout() {
    safeArea = getSafeArea();
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    W = visibleSize.width;
    H = visibleSize.height;
    B = safeArea.origin.y;
    T = safeArea.size.height;
    eggHome = {W / 2, H / 2 + (B + 200 + 40) / 2};
}

void HelloWorld::buildBackground() {
    background = engine::Sprite::create("background.png");
    background->setPosition(W / 2, H / 2);
    if (H > 2048) background->setScale(H / 2048);
    addChild(background, 0);
}

void HelloWorld::buildLayers() {
    gameLayer = engine::Layer::create();
    shopLayer = engine::Layer::create();
    addChild(gameLayer, 0);
    addChild(shopLayer, 0);
    shopLayer->setVisible(false);
}

void HelloWorld::listenToKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        quitDialogHandler(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, this);
}
