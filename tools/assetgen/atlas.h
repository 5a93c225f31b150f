// Packs pictures into one texture and writes it as an atlas: <base>.png and <base>.plist.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct Sprite {
    std::string name;  // the frame name, e.g. "coin.png"
    Canvas image;
};

// Shelf packing, tallest first, 2 pixels apart, in the smallest texture up to `maxSide`
// square; false (and a log
// line) if the pictures do not fit or a file cannot be written.
bool writeAtlas(const std::vector<Sprite>& sprites, const std::string& root,
                const std::string& base, int maxSide = 2048);

// The smallest canvas holding every pixel of `image` that is not fully transparent, and
// where the old top-left corner lies in it.
Canvas trimmed(const Canvas& image, int* left, int* top);

}  // namespace assetgen
