// Small turned or tinted quads, drawn from cached turned copies: they land where their
// geometry says, with the tint and blend asked for, the same in a software-drawn window as
// offscreen, and the cache stays within its budget.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/media/texture2d.h"
#include "engine/sdl/pose_cache.h"
#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"

namespace engine {
namespace {

constexpr int kSide = 100;

class PosedDraw : public testing::MediaTest {
protected:
    // A 32×16 opaque white picture in the temporary folder.
    Texture2D* whitePicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        std::string path = (temp_ / "white.png").string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return TextureCache::getInstance()->addImage(path);
    }

    SDL_Surface* drawOnce(const AffineTransform& transform, const TexturedQuad& quad) {
        auto renderer = SdlRenderer::createOffscreen(kSide, kSide);
        return drawFrame(*renderer, transform, quad);
    }

    // One frame of `quad` on black, one design point per pixel, as read back from `renderer`.
    SDL_Surface* drawFrame(SdlRenderer& renderer, const AffineTransform& transform,
                           const TexturedQuad& quad) {
        std::string path = (temp_ / "frame.png").string();
        Size pixels(float(renderer.getOutputWidth()), float(renderer.getOutputHeight()));
        renderer.beginFrame(pixels, Color4B::BLACK);
        renderer.drawQuad(transform, quad);
        renderer.requestScreenshot(path);
        renderer.endFrame();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }
};

AffineTransform turnedAt(Vec2 centre, float degrees, float scale) {
    float r = -degrees * 3.14159265f / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    return {c, s, -s, c, centre.x, centre.y};
}

TEST_F(PosedDraw, TurnedQuadsCoverTheirGeometryWithTheirTint) {
    struct Case {
        float degrees;
        Color4B tint;
        BlendMode blend;
        uint32_t inside;  // RGB expected well inside the quad
    };
    const Case cases[] = {
        {30, Color4B(255, 0, 0, 255), BlendMode::Normal, 0xFF0000},
        {0, Color4B(255, 255, 255, 128), BlendMode::Normal, 0x808080},
        {135, Color4B(0, 255, 0, 255), BlendMode::Additive, 0x00FF00},
        {-70, Color4B(40, 80, 255, 255), BlendMode::Normal, 0x2850FF},
    };
    Texture2D* texture = whitePicture();
    ASSERT_TRUE(texture);
    for (const Case& c : cases) {
        TexturedQuad quad;
        quad.texture = texture;
        quad.source = Rect(0, 0, 32, 16);
        quad.destination = Rect(-16, -8, 32, 16);
        quad.color = c.tint;
        quad.blend = c.blend;
        AffineTransform transform = turnedAt(Vec2(50, 50), c.degrees, 2);
        SDL_Surface* frame = drawOnce(transform, quad);
        ASSERT_TRUE(frame);
        AffineTransform toNode = transform.inverted();
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                Vec2 node = toNode.apply(Vec2(x + 0.5f, kSide - (y + 0.5f)));
                // Screen pixels from the nearest edge, positive inside. Edges are filtered
                // over a texel and a half (three pixels at this scale), and the angle snap
                // moves the rim by up to a pixel.
                float depth = 2 * std::min(16 - std::fabs(node.x), 8 - std::fabs(node.y));
                if (std::fabs(depth) < 4) continue;
                uint32_t expected = depth > 0 ? c.inside : 0;
                uint32_t got = static_cast<uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x];
                for (int shift = 0; shift < 24; shift += 8) {
                    int d = int((got >> shift) & 255) - int((expected >> shift) & 255);
                    if (std::abs(d) > 3) {
                        ++wrong;
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.degrees << " degrees";
        SDL_FreeSurface(frame);
    }
}

// The largest difference of any colour channel between two frames of the same size.
int largestDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            uint32_t p = static_cast<const uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
            uint32_t q = static_cast<const uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
            for (int shift = 0; shift < 24; shift += 8)
                largest =
                    std::max(largest, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
        }
    }
    return largest;
}

TEST_F(PosedDraw, SoftwareWindowDrawsLikeTheOffscreenPicture) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("posed", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    auto inWindow = SdlRenderer::createForWindow(window, false);
    ASSERT_TRUE(inWindow);
    TexturedQuad quad;
    quad.texture = whitePicture();
    ASSERT_TRUE(quad.texture);
    quad.source = Rect(0, 0, 32, 16);
    quad.destination = Rect(-16, -8, 32, 16);
    quad.color = Color4B(255, 120, 40, 200);
    // 37° snaps to the cached 36° copy: SDL's own turned copy would differ along the rim.
    AffineTransform transform = turnedAt(Vec2(50, 50), 37, 2);
    // A resize replaces the window's surface; the second frame must find the new one.
    for (int side : {kSide, kSide + 30}) {
        SDL_SetWindowSize(window, side, side);
        SDL_PumpEvents();
        ASSERT_EQ(inWindow->getOutputWidth(), side);
        SDL_Surface* windowed = drawFrame(*inWindow, transform, quad);
        auto offscreen = SdlRenderer::createOffscreen(side, side);
        SDL_Surface* expected = drawFrame(*offscreen, transform, quad);
        ASSERT_TRUE(windowed && expected);
        EXPECT_LE(largestDifference(windowed, expected), 2) << side << " pixels";
        SDL_FreeSurface(windowed);
        SDL_FreeSurface(expected);
    }
    inWindow.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(PoseCache, SharesSnappedAnglesAndStaysWithinItsBudget) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
    ASSERT_TRUE(texture);
    const SDL_Rect part{0, 0, 64, 32};
    const size_t budget = 100 * 1024;
    PoseCache cache(budget);

    const SDL_Surface* upright = cache.get(texture, part, false, false, 0);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->w, 64);
    EXPECT_EQ(upright->h, 32);
    const SDL_Surface* quarter = cache.get(texture, part, false, false, 90);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->w, 32);
    EXPECT_EQ(quarter->h, 64);
    EXPECT_EQ(cache.get(texture, part, false, false, 9.0),
              cache.get(texture, part, false, false, 10.4));
    EXPECT_EQ(cache.get(texture, part, false, false, 369),
              cache.get(texture, part, false, false, 9));
    EXPECT_NE(cache.get(texture, part, true, false, 9), cache.get(texture, part, false, false, 9));

    for (int degrees = 0; degrees < 360; ++degrees) {
        ASSERT_TRUE(cache.get(texture, part, false, false, degrees)) << degrees;
        ASSERT_LE(cache.bytes(), budget) << degrees;
    }
    EXPECT_LT(cache.count(), size_t(360 / PoseCache::kAngleStep));

    // A malformed atlas's rectangle reaching past the picture is never read.
    for (SDL_Rect outside : {SDL_Rect{40, 40, 64, 32}, SDL_Rect{-1, 0, 8, 8}, SDL_Rect{0, 0, 0, 8}})
        EXPECT_EQ(cache.get(texture, outside, false, false, 30), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine
