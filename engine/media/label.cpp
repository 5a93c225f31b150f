// Label: fonts, effects, alignment and layout through the real font.
#include "engine/media/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/media/asset_path.h"
#include "engine/media/font_cache.h"
#include "engine/media/text_layout.h"

namespace engine {

namespace {

// Where a system font name that is not a file of ours leads.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

std::string systemFontPath(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    if (std::string path = files->findFullPath(fontName); !path.empty()) return path;
    for (const char* path : kSystemFonts) {
        if (files->isFileExist(path)) return path;
    }
    log("font %s: no such file and no system font found", fontName.c_str());
    return "";
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = createAutoreleased<Label>();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = createAutoreleased<Label>();
    label->initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Node::init();
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    return initWithFontPath(text, findAssetPath(fontFile, "font"), fontSize, dimensions, hAlignment,
                            vAlignment);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
    return initWithFontPath(text, systemFontPath(fontName), fontSize, dimensions, hAlignment,
                            vAlignment);
}

bool Label::initWithFontPath(const std::string& text, const std::string& fontPath, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment,
                             TextVAlignment vAlignment) {
    text_ = text;
    block_.fontPath = fontPath;
    block_.fontSize = std::max(1, int(std::lround(fontSize)));
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void Label::relayout() {
    rasterised_.reset();
    TTF_Font* font = block_.fontPath.empty()
                         ? nullptr
                         : FontCache::shared().font(block_.fontPath, block_.fontSize);
    if (!font) {
        block_.fontPath.clear();
        block_.lines.clear();
        block_.box = Size();
        lineHeight_ = 0;
        setContentSize(Size());
        return;
    }
    TextLayoutRequest request{text_, block_.outlineWidth, dimensions_, hAlignment_, vAlignment_};
    lineHeight_ = layoutText(font, request, block_);
    setContentSize(block_.box);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    block_.textColor = color;
    rasterised_.reset();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    block_.shadow = true;
    block_.shadowColor = color;
    block_.shadowOffset = Vec2(offset.width, offset.height);
    block_.shadowBlur = std::max(0, blurRadius);
    rasterised_.reset();
}

void Label::enableOutline(const Color4B& color, int outlineWidth) {
    block_.outlineColor = color;
    block_.outlineWidth = std::max(0, outlineWidth);
    relayout();
}

void Label::disableEffect() {
    block_.shadow = false;
    block_.outlineWidth = 0;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(hAlignment_, vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    if (block_.lines.empty() || tint.a == 0) return;
    renderer.drawText(transform, block_, tint, rasterised_);
}

}  // namespace engine
