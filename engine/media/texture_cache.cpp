// TextureCache: textures by full path.
#include "engine/media/texture_cache.h"

#include "engine/core/file_utils.h"
#include "engine/core/instance_slot.h"
#include "engine/media/asset_path.h"

namespace engine {

namespace {
// Lookups of what may never have been loaded stay quiet.
std::string quietFullPath(const std::string& filename) {
    std::string path = FileUtils::getInstance()->findFullPath(filename);
    return path.empty() ? filename : path;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    return lazyInstance<TextureCache>();
}

void TextureCache::resetInstance() {
    instanceSlot<TextureCache>().reset();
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
