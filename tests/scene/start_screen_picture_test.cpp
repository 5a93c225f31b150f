// The start screen of a first start, drawn offscreen at 1125×2048 by the software renderer
// and compared with the committed reference. TINDRA_UPDATE_PICTURES=1 rewrites the reference.
#include "tests/scene/scene_picture.h"

namespace {
using StartScreenPictureTest = ScenePictureTest;

TEST_F(StartScreenPictureTest, FirstStartMatchesTheReference) {
    launch({1125, 2048});
    // 3.5 s: the tutorial hand (in after 1 s) rests on the egg with its spot showing.
    frames(210);
    expectNextFrameLike("start_screen_reference.png");
}

}  // namespace
