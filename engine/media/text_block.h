// TextBlock: a label's text laid out for drawing — lines placed in the label's box, font
// and effects. Labels build it; renderers rasterise it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLine {
    std::string text;
    Vec2 origin;  // top left of the line's glyph box (outline included), in the label's box,
                  // pixels from the box's top left, y down
};

struct TextBlock {
    std::string fontPath;  // full path of the TTF file
    int fontSize = 0;      // pixels
    std::vector<TextLine> lines;
    Size box;  // the label's content size

    Color4B textColor;
    int outlineWidth = 0;  // 0: no outline
    Color4B outlineColor;
    bool shadow = false;
    Color4B shadowColor;
    Vec2 shadowOffset;  // design points, y up
    int shadowBlur = 0;
};

}  // namespace engine
