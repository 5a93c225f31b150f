// Catalogue pictures: safe names, checked headers, and the links the banner may open.
#include "services/promo_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "engine/core/file_utils.h"
#include "engine/media/image_header.h"

namespace {

constexpr size_t kMaxNameLength = 96;

bool isSafeNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
}

uint32_t fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

bool fits(const std::optional<engine::ImageSize>& size) {
    return size && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide;
}

}  // namespace

std::string picturesFolder() {
    return engine::FileUtils::getInstance()->getWritablePath() + "pictures/";
}

std::string pictureFileName(const std::string& imageUrl) {
    std::string name = imageUrl.substr(imageUrl.rfind('/') + 1);  // npos + 1 is 0: all of it
    if (name.find_first_not_of('.') == std::string::npos) return "";
    std::string safe = name;
    std::replace_if(
        safe.begin(), safe.end(), [](unsigned char c) { return !isSafeNameCharacter(c); }, '_');
    if (safe == name && safe.size() <= kMaxNameLength) return safe;
    // Changed names get the original's hash, so that two names made alike stay apart.
    size_t dot = safe.rfind('.');
    std::string extension =
        dot != std::string::npos && safe.size() - dot <= 5 ? safe.substr(dot) : "";
    std::string stem =
        safe.substr(0, std::min(safe.size() - extension.size(), kMaxNameLength - 16));
    char hash[16];
    std::snprintf(hash, sizeof hash, "-%08x", fnv1a(name));
    return stem + hash + extension;
}

bool isShowablePicture(const void* bytes, size_t size) {
    return fits(engine::readImageSize(bytes, size));
}

bool isShowablePictureFile(const std::string& path) {
    return fits(engine::readImageSize(path));
}

bool isOpenableLink(const std::string& link) {
    size_t colon = link.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = link.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}
