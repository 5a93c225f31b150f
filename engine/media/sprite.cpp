// Sprite: factories, frame changes and drawing.
#include "engine/media/sprite.h"

#include "engine/core/log.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"

namespace engine {

namespace {
// Both lookups by name come through here, so a miss gives one log line and null. The callers treat
// that null differently: initialising leaves the sprite empty, while changing the frame by name
// keeps the current picture.
SpriteFrame* namedFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) log("sprite frame %s: not in any loaded atlas", frameName.c_str());
    return frame;
}
}  // namespace

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

// The result of the init call is not checked, because it is true even when the image is missing;
// the caller then gets an empty sprite, not null.
Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    sprite->initWithFile(filename);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture);
    return sprite;
}

bool Sprite::initWithFile(const std::string& filename) {
    // A null texture turns into a null frame in SpriteFrame::createWithTexture and ends in
    // setSpriteFrame as a sprite of zero size.
    return initWithTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(namedFrame(frameName));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::init() {
    // None of the initWith... methods calls init(), so the centred anchor comes from here alone.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Node::init();
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // Overwrites any content size set earlier, so a custom size has to be set again after a frame
    // change.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // An unknown name leaves picture and size as they were, unlike a null passed to the pointer
    // overload, which empties the sprite.
    if (SpriteFrame* frame = namedFrame(frameName)) setSpriteFrame(frame);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame_) return;
    frame_->draw(renderer, transform, Color4B(getDisplayedColor(), getDisplayedOpacity()),
                 flippedX_, blend_);
}

}  // namespace engine
