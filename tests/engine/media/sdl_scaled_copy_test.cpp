// Stretched draws that repeat frame after frame come from cached stretched copies: the frames
// they give are SDL's own to the pixel, sizes that change every frame make no copies, and
// the cache forgets what is no longer drawn.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/texture2d.h"
#include "engine/sdl/scaled_copies.h"
#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"

namespace engine {
namespace {

class ScaledDraw : public testing::MediaTest {
protected:
    // A 200×100 picture with colour and alpha gradients, so that any sampling shift shows.
    Texture2D* gradientPicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                row[x] = uint32_t(55 + x) << 24 | uint32_t(x * 7 % 256) << 16 |
                         uint32_t(y * 13 % 256) << 8 | uint32_t((x * y) % 256);
        }
        std::string path = (temp_ / "gradient.png").string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return TextureCache::getInstance()->addImage(path);
    }

    // The frame's pixels after drawing `quad` at each of `scales`, centred at `centre`.
    std::vector<uint32_t> frame(SdlRenderer& renderer, const TexturedQuad& quad,
                                std::initializer_list<float> scales, Vec2 centre) {
        renderer.beginFrame(Size(160, 120), Color4B::BLACK);
        for (float scale : scales)
            renderer.drawQuad({scale, 0, 0, scale, centre.x, centre.y}, quad);
        renderer.endFrame();
        const SDL_Surface* pixels = renderer.offscreenFrame();
        std::vector<uint32_t> copy(size_t(pixels->w) * size_t(pixels->h));
        for (int y = 0; y < pixels->h; ++y)
            std::memcpy(copy.data() + size_t(y) * size_t(pixels->w),
                        static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch,
                        size_t(pixels->w) * 4);
        return copy;
    }
};

TEST_F(ScaledDraw, RepeatedStretchesDrawSdlsOwnPixels) {
    TexturedQuad quad;
    quad.texture = gradientPicture();
    quad.source = Rect(0, 0, 200, 100);
    quad.destination = Rect(-100, -50, 200, 100);
    quad.color = Color4B::WHITE;
    // Inside the frame, hanging over its left edge (SDL stretches through a scratch picture
    // there), and both at once.
    const Vec2 centres[] = {{80, 60}, {10, 60}, {150, 20}};
    for (Vec2 centre : centres) {
        auto renderer = SdlRenderer::createOffscreen(160, 120);
        std::vector<uint32_t> first = frame(*renderer, quad, {0.5f, 0.37f}, centre);
        for (int again = 0; again < 3; ++again)
            EXPECT_EQ(frame(*renderer, quad, {0.5f, 0.37f}, centre), first)
                << "frame " << again + 2 << " at " << centre.x << ", " << centre.y;
    }
}

TEST(ScaledCopies, SteadyStretchesGetACopyChangingOnesNone) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
    ASSERT_TRUE(texture);
    const SDL_Rect part{0, 0, 64, 32};
    ScaledCopies cache;

    EXPECT_FALSE(cache.get(renderer, texture, part, 32, 16, 1));  // first seen
    SDL_Texture* copy = cache.get(renderer, texture, part, 32, 16, 2);
    ASSERT_TRUE(copy);
    int width = 0, height = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(cache.get(renderer, texture, part, 32, 16, 3), copy);

    // A size that changes every frame, and one asked for with a frame's gap, make none.
    for (uint64_t frame = 4; frame < 40; ++frame)
        EXPECT_FALSE(cache.get(renderer, texture, part, int(frame) + 40, 16, frame));
    EXPECT_FALSE(cache.get(renderer, texture, part, 20, 20, 40));
    EXPECT_FALSE(cache.get(renderer, texture, part, 20, 20, 42));
    EXPECT_EQ(cache.copies(), 1u);

    // Unused for longer than kIdleFrames, the copy goes.
    uint64_t later = 3 + ScaledCopies::kIdleFrames + 1;
    cache.get(renderer, texture, part, 10, 10, later);
    EXPECT_EQ(cache.copies(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    cache.destroyAll();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(ScaledCopies, StaysWithinItsBudget) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
    const size_t budget = 40 * 40 * 4 * 3;
    ScaledCopies cache(budget);
    // Ten steady stretches drawn every frame: the newest copies stay, within the budget.
    for (uint64_t frame = 1; frame <= 4; ++frame) {
        for (int size = 30; size < 40; ++size)
            cache.get(renderer, texture, {0, 0, 64, 64}, size, size, frame);
        EXPECT_LE(cache.bytes(), budget) << frame;
    }
    EXPECT_GT(cache.copies(), 0u);
    cache.destroyAll();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine
