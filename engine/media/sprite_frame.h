// SpriteFrame: one picture of an atlas — its rectangle in the texture, whether it is stored
// turned, and how trimming moved it inside its original size.
#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/renderer.h"
#include "engine/media/texture2d.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect`: texture pixels as stored, origin top left; `rotated`: stored turned 90°
    // clockwise; `offset`: trimmed centre minus original centre, y up; `originalSize`: the
    // size before trimming.
    static SpriteFrame* create(Texture2D* texture, Rect rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture as one untrimmed frame.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    bool init(Texture2D* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    // The sprite's content size.
    Size getOriginalSize() const { return originalSize_; }
    // The picture's size after trimming, upright.
    Size getTrimmedSize() const;
    // Where the trimmed picture sits in a node of the original size (origin bottom left).
    Rect getTrimmedRectInNode() const;

    // The quad that draws `part` of the upright trimmed picture (pixels, origin top left)
    // onto `destination` in node space.
    TexturedQuad quadForPart(Rect part, Rect destination) const;
    // Draws the whole frame into a node of the original size, optionally mirrored.
    void draw(Renderer& renderer, const AffineTransform& transform, Color4B color,
              bool flippedX = false, BlendMode blend = BlendMode::Normal) const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
