// A fixture that builds the real game on the real assets without a window: a fresh writable
// folder, the recording kit and activity, silent audio, fixed seeds and a fixed dt. The scene
// comes up through the application's own start-up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game/game_app.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/core/geometry.h"
#include "engine/testing/headless_driver.h"
#include "kit/recording_activity.h"
#include "kit/recording_kit.h"
#include "scene/hello_world.h"

// True when the node is a sprite showing the atlas frame of that name.
bool showsFrame(const engine::Node* node, const std::string& frame);

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Values in the save file before the game starts.
    void saveFloat(const char* key, float value);
    void saveInt(const char* key, int value);
    void saveBool(const char* key, bool value);
    void saveString(const char* key, const char* value);

    // Starts the game at a frame size (pixels) and frame time and returns the scene it runs.
    HelloWorld& launch(engine::Size frame = {1125, 2048}, float dt = 1.0f / 60);
    // Quits the game and starts it again: everything is read back from the save file.
    HelloWorld& relaunch();
    // The HelloWorld the director runs now (fails the test when there is none).
    HelloWorld& scene();
    void frames(int count);
    // Runs frames, giving real time to the network between them, until `done` holds (true)
    // or `seconds` of real time pass (false).
    bool framesUntil(const std::function<bool()>& done, double seconds = 15);

    // Fingers, delivered at the start of the next frame.
    void press(engine::Vec2 at, int id = 1);
    void move(engine::Vec2 to, int id = 1);
    void lift(engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at, int id = 2);
    // Taps the middle of a node (a button, a cell) as it stands on the screen.
    void tapNode(const engine::Node* node, int id = 2);
    // Presses the egg and runs the frame that starts the round.
    void startRound();
    // Runs frames with finger 1 kept on the egg, as it stood when each frame began.
    void followEgg(int count);
    // Runs frames until the lost egg has exploded (at most `limit`).
    void runUntilExploded(int limit = 600);

    // The save file as the game would read it back now.
    std::string savedText() const;
    std::string writable;
    kit::RecordingKit* kit = nullptr;
    kit::RecordingActivity* activity = nullptr;
    engine::SilentAudioEngine* audio = nullptr;
    std::unique_ptr<engine::testing::HeadlessDriver> driver;
    std::unique_ptr<GameApp> app;
    engine::Vec2 finger;  // where finger 1 stands
};
