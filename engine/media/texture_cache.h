// TextureCache: the loaded textures by full path, shared by sprites and sprite frames.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/media/texture2d.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture (tests call it between cases).
    static void resetInstance();

    // The texture of an image file found through FileUtils, loaded on first use; null and
    // one log line naming the file when it is missing or unreadable.
    Texture2D* addImage(const std::string& filename);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures() { textures_.clear(); }
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by full path
};

}  // namespace engine
