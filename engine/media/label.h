// Label: text in a TTF font with colour, an optional shadow (colour, offset, blur) and outline
// (colour, width), horizontal and vertical alignment and an optional dimensions box.
//
// Sizes are measured with the real font, with or without a window:
// - without dimensions the content size is the widest line by the number of lines times the
//   font's line height, grown by twice the outline width on both axes;
// - a dimensions width wraps the text at spaces to fit (overlong words stay whole); a
//   dimensions height fixes the box height, else the text's height is used;
// - the shadow is drawn outside the box and does not change the size.
// A missing font logs one line naming it and leaves the label empty, of zero size.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/renderer.h"
#include "engine/media/text_block.h"

namespace engine {

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // `fontName` is a font file when FileUtils finds one by that name, else the system's
    // default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return int(block_.lines.size()); }
    float getFontSize() const { return float(block_.fontSize); }
    // Full path of the font in use; empty when it could not be found.
    const std::string& getFontPath() const { return block_.fontPath; }

    // The glyphs' colour (white by default); the node's colour tints the whole label.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return block_.textColor; }

    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Size& offset = Size(2, -2), int blurRadius = 0);
    // A width of 0 or less turns the outline off.
    void enableOutline(const Color4B& color, int outlineWidth = -1);
    // Turns shadow and outline off.
    void disableEffect();
    bool isShadowEnabled() const { return block_.shadow; }
    const Color4B& getShadowColor() const { return block_.shadowColor; }
    Size getShadowOffset() const { return Size(block_.shadowOffset.x, block_.shadowOffset.y); }
    int getShadowBlurRadius() const { return block_.shadowBlur; }
    int getOutlineSize() const { return block_.outlineWidth; }
    const Color4B& getOutlineColor() const { return block_.outlineColor; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // 0 on an axis leaves it to the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    // The font's distance between baselines, in points.
    float getLineHeight() const { return lineHeight_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    bool initWithFontPath(const std::string& text, const std::string& fontPath, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment);
    // Lays the text out again and drops the rasterised copy.
    void relayout();

    std::string text_;
    TextBlock block_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineHeight_ = 0;
    RenderSlot rasterised_;
};

}  // namespace engine
