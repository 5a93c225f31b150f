// Texture2D: a picture file known by its header.
#include "engine/media/texture2d.h"

#include "engine/core/log.h"
#include "engine/media/image_header.h"

namespace engine {

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createAutoreleased<Texture2D>(fullPath);
}

bool Texture2D::init(const std::string& fullPath) {
    std::optional<ImageSize> size = readImageSize(fullPath);
    if (!size) {
        log("texture %s: not a readable PNG or JPEG picture", fullPath.c_str());
        return false;
    }
    path_ = fullPath;
    width_ = size->width;
    height_ = size->height;
    return true;
}

}  // namespace engine
