// A headless running scene for the desktop kit's tests: a touch-enabled game layer that
// counts what reaches it, and the texts of the kit's screens on top.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/media/label.h"
#include "engine/testing/headless_driver.h"
#include "kit/desktop/overlay.h"
#include "tests/support/temp_writable_folder.h"

namespace kit_testing {

class GameLayer : public engine::Layer {
public:
    int touches = 0, keys = 0;
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++keys; };
        engine::Director::getInstance()
            ->getEventDispatcher()
            .addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override { ++touches; }
    void onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) override { ++touches; }
};

class DesktopKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        game = engine::createAutoreleased<GameLayer>();
        scene->addChild(game);
        driver.director().runWithScene(scene);
        driver.runFrames(1);
    }

    engine::Scene* scene() { return driver.director().getRunningScene(); }

    // The kit's screen on top of the running scene, if one is there.
    template <class Screen>
    Screen* screen() {
        for (engine::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<Screen*>(child)) return found;
        return nullptr;
    }

    static std::vector<std::string> textsOf(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                texts.push_back(label->getString());
        return texts;
    }

    testing_support::TempWritableFolder folder;
    engine::testing::HeadlessDriver driver{{562, 1000}};
    GameLayer* game = nullptr;
};

}  // namespace kit_testing
