// Finds the picture of a name: a sprite frame of the loaded atlases, else an image file.
#pragma once

#include <string>

namespace engine {

class SpriteFrame;

// Null (after the texture cache has logged the missing file) when neither exists; an
// image file's frame is autoreleased.
SpriteFrame* findFrameOrImage(const std::string& name);

}  // namespace engine
