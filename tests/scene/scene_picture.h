// Picture tests of the real scene: the next frame drawn offscreen by the software renderer,
// compared with a committed reference in tests/scene/data.
#pragma once

#include <string>

#include "tests/scene/scene_fixture.h"

class ScenePictureTest : public SceneFixture {
protected:
    // Draws the next frame at the frame's size and compares it with the reference of that
    // name (TINDRA_UPDATE_PICTURES=1 rewrites the reference instead).
    void expectNextFrameLike(const std::string& referenceName);
};
