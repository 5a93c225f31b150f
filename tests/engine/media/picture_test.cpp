// The offscreen picture: a fixed scene drawn by the software renderer, compared with the
// committed reference within a tolerance. Set TINDRA_UPDATE_PICTURES=1 to rewrite it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"
#include "picture_scene.h"

namespace engine {
namespace {

const std::string kReference = std::string(MEDIA_FIXTURES) + "/picture_reference.png";

SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Mean absolute difference per channel (0 to 255) over every pixel and channel.
double meanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    double total = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        auto* rb = reinterpret_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x)
            total += std::abs(int(ra[x]) - int(rb[x]));
    }
    return total / (double(a->w) * a->h * 4);
}

class Picture : public testing::MediaTest {};

TEST_F(Picture, FixedSceneMatchesTheReference) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    RefPtr<Node> scene = testing::buildPictureScene(MEDIA_TEST_FONT);
    auto renderer =
        SdlRenderer::createOffscreen(int(testing::kPictureWidth), int(testing::kPictureHeight));
    ASSERT_TRUE(renderer);

    const bool update = std::getenv("TINDRA_UPDATE_PICTURES") != nullptr;
    std::string shot = update ? kReference : (temp_ / "picture.png").string();
    renderer->beginFrame(Size(testing::kPictureWidth, testing::kPictureHeight), Color4B::BLACK);
    scene->visit(*renderer, AffineTransform::identity(), 255);
    renderer->requestScreenshot(shot);
    renderer->endFrame();
    ASSERT_TRUE(renderer->screenshotWritten());
    EXPECT_TRUE(logLines_.empty());
    if (update) GTEST_SKIP() << "reference rewritten: " << kReference;

    SDL_Surface* actual = loadArgb(shot);
    SDL_Surface* expected = loadArgb(kReference);
    ASSERT_TRUE(actual && expected);
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    // Small differences in font rasterising or filtering pass; a missing or misplaced node
    // (a sprite, a label, the panel) moves the mean well past this.
    EXPECT_LT(meanDifference(actual, expected), 1.0);
    SDL_FreeSurface(actual);
    SDL_FreeSurface(expected);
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
    SDL_Surface* first = loadArgb(paths[0]);
    SDL_Surface* second = loadArgb(paths[1]);
    ASSERT_TRUE(first && second);
    // Cached text and textures give exactly the first frame again.
    EXPECT_EQ(meanDifference(first, second), 0.0);
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
}

}  // namespace
}  // namespace engine
