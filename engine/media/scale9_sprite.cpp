// Scale9Sprite: splitting the frame into nine parts and stretching them over the content size.
#include "engine/media/scale9_sprite.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/sprite_frame_cache.h"

namespace engine {

namespace {

// One band along an axis: source pixels [src0, src1] drawn over [dst0, dst1], both measured
// from the top or left edge.
struct Span {
    float src0, src1, dst0, dst1;
};

// The three bands of an axis: a start cap, the stretched middle and an end cap. Caps that do
// not fit shrink in proportion and the middle vanishes.
void splitAxis(float original, float startCap, float endCap, float target, Span out[3]) {
    float scale =
        startCap + endCap > target && startCap + endCap > 0 ? target / (startCap + endCap) : 1.0f;
    float dstStart = startCap * scale, dstEnd = target - endCap * scale;
    out[0] = {0, startCap, 0, dstStart};
    out[1] = {startCap, original - endCap, dstStart, dstEnd};
    out[2] = {original - endCap, original, dstEnd, target};
}

// Cuts a band to the source range [lo, hi] (where a trimmed picture really has pixels),
// keeping the mapping; false when nothing is left.
bool clipSpan(Span& span, float lo, float hi) {
    if (span.src1 <= span.src0 || span.dst1 <= span.dst0) return false;
    float scale = (span.dst1 - span.dst0) / (span.src1 - span.src0);
    float from = std::max(span.src0, lo), to = std::min(span.src1, hi);
    if (to <= from) return false;
    span = {from, to, span.dst0 + (from - span.src0) * scale, span.dst0 + (to - span.src0) * scale};
    return true;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Node::init();
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->initWithSpriteFrameName(frameName, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame, capInsets);
    return sprite;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) log("nine-slice frame %s: not in any loaded atlas", frameName.c_str());
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame;
    capInsets_ = capInsets;
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getOriginalSize() : Size();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (!frame_ || color.a == 0) return;
    Size original = frame_->getOriginalSize(), target = getContentSize();
    Rect centre = capInsets_ == Rect() ? Rect(original.width / 3, original.height / 3,
                                              original.width / 3, original.height / 3)
                                       : capInsets_;
    Span columns[3], rows[3];
    splitAxis(original.width, std::max(0.0f, centre.getMinX()),
              std::max(0.0f, original.width - centre.getMaxX()), target.width, columns);
    splitAxis(original.height, std::max(0.0f, centre.getMinY()),
              std::max(0.0f, original.height - centre.getMaxY()), target.height, rows);

    // The trimmed picture's place in the original, measured from the top left.
    Rect trimmed = frame_->getTrimmedRectInNode();
    float trimLeft = trimmed.getMinX(), trimTop = original.height - trimmed.getMaxY();
    for (Span row : rows) {
        if (!clipSpan(row, trimTop, trimTop + trimmed.size.height)) continue;
        for (Span column : columns) {
            if (!clipSpan(column, trimLeft, trimLeft + trimmed.size.width)) continue;
            Rect part(column.src0 - trimLeft, row.src0 - trimTop, column.src1 - column.src0,
                      row.src1 - row.src0);
            Rect destination(column.dst0, target.height - row.dst1, column.dst1 - column.dst0,
                             row.dst1 - row.dst0);
            TexturedQuad quad = frame_->quadForPart(part, destination);
            quad.color = color;
            renderer.drawQuad(transform, quad);
        }
    }
}

}  // namespace engine
