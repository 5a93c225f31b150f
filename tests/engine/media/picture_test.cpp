// The offscreen picture: a fixed scene drawn by the software renderer, compared with the
// committed reference within a tolerance. Set TINDRA_UPDATE_PICTURES=1 to rewrite it.
#include <gtest/gtest.h>

#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"
#include "picture_scene.h"
#include "tests/support/picture_compare.h"

namespace engine {
namespace {

const std::string kReference = std::string(MEDIA_FIXTURES) + "/picture_reference.png";

using testing_support::comparePictures;

class Picture : public testing::MediaTest {};

TEST_F(Picture, FixedSceneMatchesTheReference) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    RefPtr<Node> scene = testing::buildPictureScene(MEDIA_TEST_FONT);
    auto renderer =
        SdlRenderer::createOffscreen(int(testing::kPictureWidth), int(testing::kPictureHeight));
    ASSERT_TRUE(renderer);

    std::string shot = (temp_ / "picture.png").string();
    renderer->beginFrame(Size(testing::kPictureWidth, testing::kPictureHeight), Color4B::BLACK);
    scene->visit(*renderer, AffineTransform::identity(), 255);
    renderer->requestScreenshot(shot);
    renderer->endFrame();
    ASSERT_TRUE(renderer->screenshotWritten());
    EXPECT_TRUE(logLines_.empty());
    if (testing_support::updateReferenceIfAsked(shot, kReference))
        GTEST_SKIP() << "reference rewritten: " << kReference;

    testing_support::PictureDifference difference = comparePictures(shot, kReference);
    ASSERT_TRUE(difference.sameSize) << kReference;
    // Small differences in font rasterising or filtering pass; a missing or misplaced node
    // (a sprite, a label, the panel) moves the mean well past this.
    EXPECT_LT(difference.meanChannelDifference, 1.0);
}

TEST_F(Picture, RendererDrawsTheSameSceneTheSameWayTwice) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    RefPtr<Node> scene = testing::buildPictureScene(MEDIA_TEST_FONT);
    auto renderer =
        SdlRenderer::createOffscreen(int(testing::kPictureWidth), int(testing::kPictureHeight));
    std::string paths[2] = {(temp_ / "a.png").string(), (temp_ / "b.png").string()};
    for (const std::string& path : paths) {
        renderer->beginFrame(Size(testing::kPictureWidth, testing::kPictureHeight), Color4B::BLACK);
        scene->visit(*renderer, AffineTransform::identity(), 255);
        renderer->requestScreenshot(path);
        renderer->endFrame();
    }
    testing_support::PictureDifference difference = comparePictures(paths[0], paths[1]);
    ASSERT_TRUE(difference.sameSize);
    // Cached text and textures give exactly the first frame again.
    EXPECT_EQ(difference.meanChannelDifference, 0.0);
}

}  // namespace
}  // namespace engine
