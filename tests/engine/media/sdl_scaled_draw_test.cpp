// Upright quads drawn at another size than their texture's, from copies stretched once: they
// give the pixels SDL's own stretched copy gives, frame after frame, and the copies stay
// within their budget.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/media/texture2d.h"
#include "engine/sdl/scaled_copies.h"
#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"
#include "sdl_test_surfaces.h"

namespace engine {
namespace {

constexpr int kWidth = 400, kHeight = 300;
// Larger than the small quads that take cached turned copies when tinted.
constexpr int kPictureW = 160, kPictureH = 136;

// Colour ramps across the picture; with `translucent`, alpha ramps too.
SDL_Surface* rampPicture(bool translucent) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPictureW, kPictureH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < kPictureW; ++x) {
            uint32_t a = translucent ? uint32_t(40 + x) : 255;
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                a << 24 | uint32_t(x + 90) << 16 | uint32_t(y + 100) << 8 | 128u;
        }
    return s;
}

struct Case {
    const char* name;
    bool translucent;
    float scale, x, y;  // the quad's scale and bottom-left corner, in pixels
    Color4B tint;
    BlendMode blend;
};

// SDL's own software renderer drawing the case: the expected pixels.
SDL_Surface* drawnBySdl(SDL_Surface* picture, const Case& c) {
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, 0xFF000000);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bool replaces = !c.translucent && c.tint == Color4B::WHITE && c.blend == BlendMode::Normal;
    SDL_SetTextureBlendMode(texture, replaces                         ? SDL_BLENDMODE_NONE
                                     : c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                      : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    float w = kPictureW * c.scale, h = kPictureH * c.scale;
    SDL_FRect target{c.x, float(kHeight) - c.y - h, w, h};  // y down from the top
    SDL_RenderCopyF(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return frame;
}

class ScaledDraw : public testing::MediaTest {
protected:
    // One frame of the case through our offscreen renderer, one design point per pixel.
    SDL_Surface* drawnByUs(SdlRenderer& renderer, Texture2D* texture, const Case& c) {
        TexturedQuad quad;
        quad.texture = texture;
        quad.source = Rect(0, 0, kPictureW, kPictureH);
        quad.destination = Rect(0, 0, kPictureW, kPictureH);
        quad.color = c.tint;
        quad.blend = c.blend;
        return testing::frameOf(renderer, (temp_ / "frame.png").string(),
                                {c.scale, 0, 0, c.scale, c.x, c.y}, quad);
    }

    Texture2D* saved(SDL_Surface* picture, const char* name) {
        std::string path = (temp_ / name).string();
        IMG_SavePNG(picture, path.c_str());
        return TextureCache::getInstance()->addImage(path);
    }
};

TEST_F(ScaledDraw, GivesSdlsOwnStretchedCopyFrameAfterFrame) {
    const Case cases[] = {
        {"opaque, half size, whole pixels", false, 0.5f, 10, 20, Color4B::WHITE, BlendMode::Normal},
        {"opaque, larger, between pixels", false, 1.7f, 3.6f, 5.3f, Color4B::WHITE,
         BlendMode::Normal},
        {"opaque, past the left and bottom edges", false, 0.8f, -19.7f, -14.2f, Color4B::WHITE,
         BlendMode::Normal},
        {"translucent", true, 0.63f, 140.2f, 30.9f, Color4B::WHITE, BlendMode::Normal},
        {"tinted and faded", false, 0.45f, 170, 112, Color4B(255, 140, 60, 180), BlendMode::Normal},
        {"additive", true, 1.3f, 20.5f, 8, Color4B(120, 255, 200, 255), BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SDL_Surface* picture = rampPicture(c.translucent);
        Texture2D* texture = saved(picture, c.translucent ? "translucent.png" : "opaque.png");
        ASSERT_TRUE(texture);
        SDL_Surface* expected = drawnBySdl(picture, c);
        auto renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
        SDL_Surface* first = drawnByUs(*renderer, texture, c);
        SDL_Surface* second = drawnByUs(*renderer, texture, c);  // from the kept copy
        ASSERT_TRUE(expected && first && second);
        EXPECT_LE(testing::largestDifference(first, expected), 2) << c.name;
        EXPECT_EQ(testing::largestDifference(second, first), 0) << c.name;
        for (SDL_Surface* s : {picture, expected, first, second})
            SDL_FreeSurface(s);
    }
}

TEST(ScaledCopies, KeepsOneCopyPerSizeWithinItsBudget) {
    testing::StreamingTexture streaming;
    SDL_Texture* texture = streaming.get();
    ASSERT_TRUE(texture);
    const SDL_Rect part{8, 0, 32, 64};
    const size_t budget = 64 * 1024;
    ScaledCopies copies(budget);

    const SDL_Surface* half = copies.get(texture, part, 16, 32);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->w, 16);
    EXPECT_EQ(half->h, 32);
    EXPECT_EQ(copies.get(texture, part, 16, 32), half);
    EXPECT_NE(copies.get(texture, part, 17, 32), half);
    EXPECT_NE(copies.get(texture, SDL_Rect{0, 0, 32, 64}, 16, 32), half);

    for (int width = 1; width <= 200; ++width) {
        ASSERT_TRUE(copies.get(texture, part, width, 40)) << width;
        ASSERT_LE(copies.bytes(), budget) << width;
    }
    EXPECT_LT(copies.count(), size_t(200));
}

}  // namespace
}  // namespace engine
