// A running scene in the headless director, a fresh asset folder and this folder's fixture
// files, for the node-kind tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../asset_folder.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/testing/headless_driver.h"

namespace engine {

class NodeTest : public ::testing::Test {
protected:
    NodeTest() : driver({1125, 2048}) {
        scene = Scene::create();
        driver.director().runWithScene(scene);
        driver.runFrames(1);
    }

    // Copies a fixture file of this test folder into the asset folder.
    void useFixture(const std::string& name) { assets.copyFixture(TINDRA_NODE_FIXTURES, name); }
    // The fixture armature's atlas with its picture.
    void useEggAtlas() {
        useFixture("anim/egg_parts.plist");
        assets.writePng("anim/egg_parts.png", 64, 64, Color4B(255, 255, 255, 255));
    }

    testing::AssetFolder assets;
    testing::HeadlessDriver driver;
    Scene* scene = nullptr;
};

}  // namespace engine
