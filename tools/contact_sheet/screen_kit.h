// Pieces for drawing mock-ups of the game's screens from the pack, placed with the game's
// own layout rules (design points, origin bottom left): sprites, the outlined text style,
// the coin counter, the egg.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"

namespace contact_sheet {

// A phone of 1080 × 2340 pixels: design width 1125, visible height 2437.5.
constexpr float kW = 1125, kH = 2437.5f;

engine::Node* screen();  // a kW × kH container with the background as the scene draws it
engine::Sprite* frame(engine::Node* parent, const std::string& name, engine::Vec2 at, int z = 0);
// White text with the game's shadow and purple outline.
engine::Label* outlined(engine::Node* parent, const std::string& text, float size, engine::Vec2 at,
                        int outline = 4);
// The coin counter at the top right; returns its centre's y (the top bar's line).
float coinCounter(engine::Node* parent, int coins);
// The egg armature `name` at its home, as the scene builds it.
void egg(engine::Node* parent, const std::string& name, engine::Vec2 at, float frame);
// The round buttons' line at the bottom: the y of a button of height `h`.
inline float bottomRow(float h) {
    return 240 + h / 2;
}
engine::Vec2 eggHome();

}  // namespace contact_sheet
