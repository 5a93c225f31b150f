// An RGBA picture in float, premultiplied, with source-over blending and PNG output.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/color.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Composites `c` (straight alpha) over the pixel with the given coverage.
    void blend(int x, int y, Rgba c, float coverage);
    // The pixel, premultiplied.
    const Rgba& at(int x, int y) const { return pixels_[y * width_ + x]; }
    // Copies `src` over this canvas with its top left at (x, y), optionally turned 90°
    // clockwise (the atlas's rotated frames).
    void paste(const Canvas& src, int x, int y, bool turned = false);
    // Composites `src` over this canvas with its top left at (x, y), faded by `opacity`.
    void drawOver(const Canvas& src, int x, int y, float opacity = 1);

    // Writes RGBA (or RGB when `alpha` is false) PNG; false and one log line on failure.
    bool savePng(const std::string& path, bool alpha = true) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace assetgen
