// Lays a label's text out with a real font: line breaks, wrapping to a width, the box size
// and each line's place in the box.
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/media/text_block.h"

namespace engine {

struct TextLayoutRequest {
    std::string text;
    int outline = 0;  // pixels the outline adds on every side of a glyph
    Size dimensions;  // 0 on an axis: that side follows the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

// Fills `block.lines` and `block.box`; returns the font's line height (pixels between
// baselines).
float layoutText(TTF_Font* font, const TextLayoutRequest& request, TextBlock& block);

// The width of one line of text in `font`, in pixels.
int measureLine(TTF_Font* font, const std::string& line);

}  // namespace engine
