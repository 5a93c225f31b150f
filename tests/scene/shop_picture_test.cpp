// The open egg shop, drawn offscreen at 1125×2048 by the software renderer and compared with
// the committed reference: owned, selected and locked eggs side by side. TINDRA_UPDATE_PICTURES=1
// rewrites the reference.
#include "engine/nodes/menu.h"
#include "engine/sdl/sdl_renderer.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/picture_compare.h"

namespace {
using ShopPictureTest = SceneFixture;

const std::string kReference = std::string(TINDRA_TESTS) + "/data/shop_reference.png";

TEST_F(ShopPictureTest, TheOpenShopMatchesTheReference) {
    saveInt("money", 250);
    saveString("purchased", "0 3 7");
    saveInt("egg", 3);
    HelloWorld& s = launch({1125, 2048});
    tapNode(s.shopButton);
    frames(30);
    auto renderer = engine::SdlRenderer::createOffscreen(1125, 2048);
    ASSERT_NE(renderer, nullptr);
    std::string shot = writable + "shop.png";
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
    // Font rasterising and filtering may shift a little; a missing lock, price, mark or egg
    // goes well past either bound.
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005);
}

}  // namespace
