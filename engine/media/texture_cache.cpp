// TextureCache: textures by full path.
#include "engine/media/texture_cache.h"

#include <memory>

#include "engine/core/file_utils.h"
#include "engine/media/asset_path.h"

namespace engine {

namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
// Lookups of what may never have been loaded stay quiet.
std::string quietFullPath(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(filename) ? files->fullPathForFilename(filename) : filename;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) instance() = std::make_unique<TextureCache>();
    return instance().get();
}

void TextureCache::resetInstance() {
    instance().reset();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    std::string fullPath = findAssetPath(filename, "texture");
    if (fullPath.empty()) return nullptr;
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (texture) textures_.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto found = textures_.find(quietFullPath(filename));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    textures_.erase(quietFullPath(filename));
}

}  // namespace engine
