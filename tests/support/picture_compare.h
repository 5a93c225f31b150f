// Comparing a rendered picture with a committed reference PNG, and the switch that rewrites
// the reference instead (TINDRA_UPDATE_PICTURES=1).
#pragma once

#include <string>

namespace testing_support {

struct PictureDifference {
    bool sameSize = false;              // both load and have the same width and height
    double meanChannelDifference = 0;   // 0 … 255, over every pixel and channel
    double shareOfDifferentPixels = 0;  // pixels with a channel off by more than 32
};

PictureDifference comparePictures(const std::string& pathA, const std::string& pathB);

// With TINDRA_UPDATE_PICTURES=1 copies the rendered picture over the reference and returns
// true; otherwise leaves both alone and returns false.
bool updateReferenceIfAsked(const std::string& rendered, const std::string& reference);

}  // namespace testing_support
