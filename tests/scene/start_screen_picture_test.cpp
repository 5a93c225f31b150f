// The start screen of a first start, drawn offscreen at 1125×2048 by the software renderer
// and compared with the committed reference. TINDRA_UPDATE_PICTURES=1 rewrites the reference.
#include "engine/sdl/sdl_renderer.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/picture_compare.h"

namespace {
using StartScreenPictureTest = SceneFixture;

const std::string kReference = std::string(TINDRA_TESTS) + "/data/start_screen_reference.png";

TEST_F(StartScreenPictureTest, FirstStartMatchesTheReference) {
    launch({1125, 2048});
    // 3.5 s: the tutorial hand (in after 1 s) rests on the egg with its spot showing.
    frames(210);
    auto renderer = engine::SdlRenderer::createOffscreen(1125, 2048);
    ASSERT_NE(renderer, nullptr);
    std::string shot = writable + "start_screen.png";
    renderer->requestScreenshot(shot);
    driver->director().setRenderer(renderer.get());
    frames(1);
    driver->director().setRenderer(nullptr);
    ASSERT_TRUE(renderer->screenshotWritten());

    if (testing_support::updateReferenceIfAsked(shot, kReference))
        GTEST_SKIP() << "reference rewritten: " << kReference;
    testing_support::PictureDifference difference =
        testing_support::comparePictures(shot, kReference);
    ASSERT_TRUE(difference.sameSize) << kReference;
    // Font rasterising and filtering may shift a little; a missing, moved or recoloured
    // button, label or egg goes well past either bound.
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005);
}

}  // namespace
