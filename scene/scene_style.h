// The look shared by the scene's labels and buttons: the game's font, the outlined text
// style, sprite buttons and the click they make.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Label;
class MenuItemSprite;
}  // namespace engine

inline constexpr const char* kFont = "fonts/PatuaOne.ttf";
inline constexpr const char* kClickSound = "audio/multimedia_button_click_028.mp3";

// White text with the game's purple outline and a soft shadow.
engine::Label* outlinedLabel(const std::string& text, float size);

// A button of one sprite frame (normal and selected), with an optional disabled frame.
engine::MenuItemSprite* spriteButton(const std::string& frame,
                                     std::function<void(engine::Ref*)> onPress = nullptr,
                                     const std::string& disabledFrame = "");
