// Menus: pressing and releasing items, moving off and back, disabled and hidden items, and
// how menus share touches with the scene's own all-at-once handlers.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/menu.h"
#include "node_test.h"

namespace engine {
namespace {

// A layer that records the touches it is given, as the game's scene does.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return createAutoreleased<RecordingLayer>(); }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override {
        began += static_cast<int>(touches.size());
    }
    void onTouchesEnded(const std::vector<Touch*>& touches, Event*) override {
        ended += static_cast<int>(touches.size());
    }
    int began = 0, ended = 0;
};

class MenuTest : public NodeTest {
protected:
    MenuTest() {
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        button = MenuItem::create([this](Ref* sender) {
            ++presses;
            lastSender = sender;
        });
        button->setContentSize(Size(200, 100));
        button->setPosition(300, 400);  // covers x 200…400, y 350…450
        menu = Menu::create(button);
        layer->addChild(menu, 10);
    }
    void press(Vec2 at) {
        driver.touchBegan(1, at);
        driver.runFrames(1);
    }
    void move(Vec2 to) {
        driver.touchMoved(1, to);
        driver.runFrames(1);
    }
    void release(Vec2 at) {
        driver.touchEnded(1, at);
        driver.runFrames(1);
    }

    RecordingLayer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItem* button = nullptr;
    int presses = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, AReleaseOverThePressedItemRunsItsHandler) {
    press({300, 400});
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(presses, 0);
    release({390, 440});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(lastSender, button);
    EXPECT_FALSE(button->isSelected());
}

TEST_F(MenuTest, EdgesOfTheItemCount) {
    driver.tap(1, {200, 350});
    driver.runFrames(1);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, MovingOffUnselectsAndAReleaseOutsideDoesNothing) {
    press({300, 400});
    move({500, 400});
    EXPECT_FALSE(button->isSelected());
    move({310, 410});  // back on: selected again
    EXPECT_TRUE(button->isSelected());
    move({300, 600});
    release({300, 600});
    EXPECT_EQ(presses, 0);
}

TEST_F(MenuTest, APressBesideTheItemDoesNotSelectItWhenSlidingOn) {
    press({100, 100});
    move({300, 400});
    EXPECT_FALSE(button->isSelected());
    release({300, 400});
    EXPECT_EQ(presses, 0);
}

TEST_F(MenuTest, DisabledHiddenAndHiddenParentItemsIgnorePresses) {
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    } cases[] = {
        {"disabled item", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"hidden item", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"hidden layer", [&] { layer->setVisible(false); }, [&] { layer->setVisible(true); }},
        {"disabled menu", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.apply();
        driver.tap(1, {300, 400});
        driver.runFrames(1);
        EXPECT_EQ(presses, 0) << c.what;
        EXPECT_FALSE(button->isSelected()) << c.what;
        c.undo();
    }
    driver.tap(1, {300, 400});
    driver.runFrames(1);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AnItemDisabledDuringThePressDoesNotFire) {
    press({300, 400});
    button->setEnabled(false);
    release({300, 400});
    EXPECT_EQ(presses, 0);
}

TEST_F(MenuTest, TheSceneKeepsTheTouchesThatMissEveryItem) {
    press({300, 400});  // claimed by the menu
    release({300, 400});
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0);
    press({800, 1500});  // beside the button: the layer's
    release({800, 1500});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);

    // Two fingers at once: the one on the button goes to the menu, the other to the layer.
    driver.touchBegan(1, {300, 400});
    driver.touchBegan(2, {800, 1500});
    driver.runFrames(1);
    EXPECT_EQ(layer->began, 2);
    EXPECT_TRUE(button->isSelected());
}

TEST_F(MenuTest, AHandlerMayRemoveTheMenu) {
    button->setCallback([this](Ref*) { menu->removeFromParent(); });
    driver.tap(1, {300, 400});
    driver.runFrames(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(MenuTest, MenusCascadeTheirOpacity) {
    menu->setOpacity(128);
    EXPECT_EQ(button->getDisplayedOpacity(), 128);
}

TEST_F(MenuTest, SpriteItemsShowTheImageOfTheirState) {
    useEggAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/egg_parts.plist");
    Sprite* normal = Sprite::createWithSpriteFrameName("egg/body.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("egg/body.png");
    Sprite* disabled = Sprite::createWithSpriteFrameName("egg/eye.png");
    int presses = 0;
    auto* item = MenuItemSprite::create(normal, selected, disabled, [&](Ref*) { ++presses; });
    EXPECT_EQ(item->getContentSize(), Size(40, 60));
    item->setPosition(600, 600);
    menu->addChild(item);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    press({600, 600});
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    release({600, 600});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(normal->isVisible());

    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);

    // Swapping the normal image: the old one leaves, the size follows the new one.
    Sprite* other = Sprite::createWithSpriteFrameName("egg/eye.png");
    RefPtr<Sprite> oldNormal(normal);
    item->setNormalImage(other);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(10, 10));
    // One node may serve as normal and selected image.
    item->setSelectedImage(other);
    EXPECT_EQ(other->getParent(), item);
    press({600, 600});
    EXPECT_TRUE(other->isVisible());
}

TEST_F(MenuTest, TextItemsGrowWhilePressed) {
    auto* item = MenuItemFont::create("Reset", [](Ref*) {});
    item->setScale(2);
    item->setPosition(600, 1000);
    menu->addChild(item);
    EXPECT_GT(item->getContentSize().width, 0);
    press({600, 1000});
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    release({600, 1000});
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
}

}  // namespace
}  // namespace engine
