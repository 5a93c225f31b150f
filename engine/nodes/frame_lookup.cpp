// Sprite frame or image file by name.
#include "engine/nodes/frame_lookup.h"

#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"

namespace engine {

// Resolves a name to a picture by trying the atlas frames first, so a frame hides an image file of
// the same name; an empty name gives null before either cache is asked.
SpriteFrame* findFrameOrImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return frame;
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    return texture ? SpriteFrame::createWithTexture(texture) : nullptr;
}

}  // namespace engine
