// Sheet layout and drawing.
#include "tools/contact_sheet/sheet.h"

#include <cstdio>

#include "engine/core/scene.h"
#include "engine/media/label.h"
#include "engine/sdl/sdl_renderer.h"

namespace contact_sheet {

namespace {
// Lays out captioned cells on one node tree and renders that tree into a PNG. The constructor
// fixes the size from the grid; callers then use centre() to place a picture, add() to hang it and
// cell() to draw its backdrop and caption, the last two in either order, since z decides what
// covers what; write() comes last. Coordinates start at the bottom left, while row 0 is at the
// top, so rows are measured down from top_.
constexpr float kCaption = 34;  // room under each cell's picture
constexpr float kTitle = 70;
}  // namespace

// cellHeight is the picture's height alone; the stored value includes the caption. With 8 columns,
// 3 rows and 320-point cells the sheet is 2560 wide and 3 * 354 + 70 = 1132 high.
Sheet::Sheet(int columns, float cellWidth, float cellHeight, int rows, const std::string& title)
    : columns_(columns), rows_(rows), cellWidth_(cellWidth), cellHeight_(cellHeight + kCaption) {
    size_ = engine::Size(columns * cellWidth_, rows * cellHeight_ + kTitle);
    top_ = size_.height - kTitle;
    root_ = engine::Node::create();
    root_->setContentSize(size_);
    root_->addChild(
        engine::LayerColor::create(engine::Color4B(250, 248, 255, 255), size_.width, size_.height),
        -10);
    root_->addChild(caption(title, {size_.width / 2, size_.height - kTitle / 2}, 40), 2);
}

engine::Vec2 Sheet::centre(int column, int row) const {
    return {column * cellWidth_ + cellWidth_ / 2,
            top_ - row * cellHeight_ - (cellHeight_ - kCaption) / 2};
}

void Sheet::cell(int column, int row, const std::string& text) {
    float x = column * cellWidth_, y = top_ - (row + 1) * cellHeight_;
    const float square = 16;
    for (float sy = kCaption; sy < cellHeight_ - 4; sy += square)
        for (float sx = 4; sx < cellWidth_ - 4; sx += square) {
            bool dark = (int(sx / square) + int(sy / square)) % 2;
            engine::Color4B c =
                dark ? engine::Color4B(217, 228, 242, 255) : engine::Color4B(238, 243, 250, 255);
            // Trims the last tiles to the 4-point margin: in a 320-wide cell the last one starts
            // at 308 and is 8 wide.
            auto* tile = engine::LayerColor::create(c, std::min(square, cellWidth_ - 4 - sx),
                                                    std::min(square, cellHeight_ - 4 - sy));
            tile->setPosition(x + sx, y + sy);
            root_->addChild(tile, -5);
        }
    root_->addChild(caption(text, {x + cellWidth_ / 2, y + kCaption / 2}), 2);
}

void Sheet::add(engine::Node* node, int z) {
    root_->addChild(node, z);
}

bool Sheet::write(const std::string& pngPath) {
    // Fractions are cut off: a width of 2058.375 points makes 2058 pixels.
    auto renderer = engine::SdlRenderer::createOffscreen(int(size_.width), int(size_.height));
    if (!renderer) return false;
    renderer->beginFrame(size_, engine::Color4B(255, 255, 255, 255));
    root_->visit(*renderer, engine::AffineTransform::identity(), 255);
    // The request goes in before endFrame(), and its outcome is read only afterwards.
    renderer->requestScreenshot(pngPath);
    renderer->endFrame();
    if (!renderer->screenshotWritten()) std::fprintf(stderr, "cannot write %s\n", pngPath.c_str());
    return renderer->screenshotWritten();
}

engine::Node* caption(const std::string& text, engine::Vec2 at, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/PatuaOne.ttf", size);
    label->setTextColor(engine::Color4B(60, 52, 110, 255));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace contact_sheet
