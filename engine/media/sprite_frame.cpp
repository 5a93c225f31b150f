// SpriteFrame: placing a trimmed, possibly turned atlas picture and drawing parts of it.
#include "engine/media/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

// Null in gives null out, which lets Sprite pass a missing texture straight through. With a zero
// offset and the original size equal to the rectangle, the trimmed rectangle fills the whole node.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

bool SpriteFrame::init(Texture2D* texture, Rect rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    // Refused before any field is written.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Size SpriteFrame::getTrimmedSize() const {
    // rect_ holds the size as stored, so a turned picture stored as 50x30 is 30x50 upright.
    return rotated_ ? Size(rect_.size.height, rect_.size.width) : rect_.size;
}

Rect SpriteFrame::getTrimmedRectInNode() const {
    Size trimmed = getTrimmedSize();
    // Centres the trimmed picture, then shifts it by the offset: 60x40 inside 100x80 with offset
    // (5, -3) starts at (20 + 5, 20 - 3) = (25, 17).
    return Rect((originalSize_.width - trimmed.width) / 2 + offset_.x,
                (originalSize_.height - trimmed.height) / 2 + offset_.y, trimmed.width,
                trimmed.height);
}

TexturedQuad SpriteFrame::quadForPart(Rect part, Rect destination) const {
    TexturedQuad quad;
    quad.texture = texture_.get();
    quad.sourceRotated = rotated_;
    quad.destination = destination;
    if (!rotated_) {
        quad.source = Rect(rect_.origin + part.origin, part.size);
    } else {
        // Stored turned clockwise: the upright pixel (x, y) sits at (height - y, x).
        float uprightHeight = rect_.size.width;
        // The part's bottom edge becomes the left edge in the texture, and width and height swap.
        // With rect_ at (10, 20) sized 50x30, the upright part at (5, 10) sized 8x12 has a bottom
        // edge of 22, so the source starts at (10 + 50 - 22, 20 + 5) = (38, 25) and is 12x8.
        quad.source = Rect(rect_.origin.x + uprightHeight - part.getMaxY(),
                           rect_.origin.y + part.origin.x, part.size.height, part.size.width);
    }
    return quad;
}

void SpriteFrame::draw(Renderer& renderer, const AffineTransform& transform, Color4B color,
                       bool flippedX, BlendMode blend) const {
    if (color.a == 0) return;
    Rect destination = getTrimmedRectInNode();
    // Uneven trimming has to be mirrored too, or a flipped picture would shift in its node. In an
    // original width of 100, a picture spanning 25 to 85 moves to 15 to 75; the quad's flippedX
    // flag asks for the mirrored pixels.
    if (flippedX) destination.origin.x = originalSize_.width - destination.getMaxX();
    TexturedQuad quad = quadForPart(Rect(Vec2(), getTrimmedSize()), destination);
    quad.flippedX = flippedX;
    quad.color = color;
    quad.blend = blend;
    renderer.drawQuad(transform, quad);
}

}  // namespace engine
