// The scene's picture tests: one frame drawn offscreen, compared with its reference.
#include "tests/scene/scene_picture.h"

#include "engine/sdl/sdl_renderer.h"
#include "tests/support/picture_compare.h"

void ScenePictureTest::expectNextFrameLike(const std::string& referenceName) {
    engine::Size frame = driver->director().getOpenGLView()->getFrameSize();
    auto renderer = engine::SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
    ASSERT_NE(renderer, nullptr);
    std::string shot = writable + referenceName;
    renderer->requestScreenshot(shot);
    driver->director().setRenderer(renderer.get());
    frames(1);
    driver->director().setRenderer(nullptr);
    ASSERT_TRUE(renderer->screenshotWritten());

    std::string reference = std::string(TINDRA_TESTS) + "/data/" + referenceName;
    if (testing_support::updateReferenceIfAsked(shot, reference))
        GTEST_SKIP() << "reference rewritten: " << reference;
    testing_support::PictureDifference difference =
        testing_support::comparePictures(shot, reference);
    ASSERT_TRUE(difference.sameSize) << reference;
    // Font rasterising and filtering may shift a little; a missing, moved or recoloured
    // button, label, cell or egg goes well past either bound.
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005);
}
