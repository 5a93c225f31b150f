// Texture2D: a picture file known by its path and its true pixel size.
//
// The size comes from the image header, so layout is identical with and without a window;
// a drawing back-end decodes the pixels on first use and keeps them in the render slot.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/renderer.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Reads the header of the image at `fullPath`; null and one log line when it is
    // missing or not a PNG or JPEG picture.
    static Texture2D* createWithFile(const std::string& fullPath);
    bool init(const std::string& fullPath);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One texture pixel is one design point.
    Size getContentSize() const { return Size(float(width_), float(height_)); }

    // Back-end data (the decoded picture), built by the renderer that draws it.
    RenderSlot& renderSlot() const { return renderSlot_; }

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    mutable RenderSlot renderSlot_;
};

}  // namespace engine
