// The fixed scene of the picture test: every media node kind on one small screen.
#pragma once

#include "engine/core/node.h"

namespace engine::testing {

// Design size of the scene, which is also the picture's size in pixels.
inline constexpr float kPictureWidth = 360, kPictureHeight = 640;

// Builds the scene from the fixture atlas and font (the atlas must be loaded).
Node* buildPictureScene(const char* fontPath);

}  // namespace engine::testing
