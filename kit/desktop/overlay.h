// Overlay: a full-screen layer the desktop kit lays over the running scene (its leaderboard,
// achievements and video screens). While it is there it takes every touch and key, so the
// game underneath hears none of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Label;
}

namespace kit::desktop {

class Overlay : public engine::LayerColor {
public:
    // Adds the overlay on top of the running scene; false (and one log line) without one.
    bool addToRunningScene();

    using engine::LayerColor::initWithColor;
    bool initWithColor(const engine::Color4B& color) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches,
                            engine::Event* event) override;

protected:
    // A finger lifted, or a key released.
    virtual void onTap() {}
    // A line of text centred at height y (design points from the bottom).
    engine::Label* addText(const std::string& text, float fontSize, float y);
};

}  // namespace kit::desktop
