// HelloWorld: the one scene layer of the game. It owns every node of the screen and all
// state of the round. Its operations live in scene/ by concern:
//   scene_state.cpp      round state, tuning values, saved values read at construction
//   random_draws.h/.cpp  the round's random draws
//   scene_build*.cpp     createScene, create and the construction of the screen
//   egg*.cpp             the egg, its motion and its animation events
//   touch*.cpp, round*.cpp   touches, the round's state machine and its end
//   bonus*.cpp, coins.cpp    bonus slots, pick-up, freeze, magnet and the coin account
//   dev_panel.cpp        the hidden tuning panel
//   scene_events.cpp     named scene events and the back key
#pragma once

#include "engine/core/color.h"
#include "engine/core/scene.h"

class HelloWorld : public engine::LayerColor {
public:
    // A new scene holding a HelloWorld on a randomly chosen colour.
    static engine::Scene* createScene();
    // Builds and initialises the layer; null when the construction fails.
    static HelloWorld* create(const engine::Color4B& color);

    using engine::LayerColor::initWithColor;
    bool initWithColor(const engine::Color4B& color) override;
};
