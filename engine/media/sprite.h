// Sprite: draws one sprite frame (from a loaded atlas or a whole image file) with the node's
// colour and opacity, optionally mirrored. Its content size is the frame's original size.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/media/sprite_frame.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite of zero size.
    static Sprite* create();
    // From an image file found through FileUtils.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    // A missing file or frame logs one line naming it and leaves an empty sprite of zero
    // size; these never fail.
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    // Changes the picture; the content size becomes the new frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
