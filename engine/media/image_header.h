// Reads an image's pixel size from its file header (PNG or JPEG) without decoding it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// nullopt when the file cannot be opened or is neither a PNG nor a JPEG picture.
std::optional<ImageSize> readImageSize(const std::string& fullPath);
// The same for a picture in memory (a download, say).
std::optional<ImageSize> readImageSize(const void* bytes, size_t size);

}  // namespace engine
