// The SDL renderer's frame: the clear it skips only under an opaque full-frame draw, the
// design-to-pixel mapping, and parts of a picture stretched over an area whatever they hold.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/media/texture2d.h"
#include "engine/media/texture_cache.h"
#include "engine/sdl/sdl_renderer.h"
#include "media_test_support.h"

namespace engine {
namespace {

class SdlFrame : public testing::MediaTest {
protected:
    // Draws a full red frame, then a frame of `draw` on a black clear; returns that frame.
    SDL_Surface* secondFrame(const std::function<void(Renderer&)>& draw) {
        auto renderer = SdlRenderer::createOffscreen(40, 80);
        renderer->beginFrame(Size(20, 40), Color4B::BLACK);
        renderer->drawSolidRect(AffineTransform::identity(), Size(20, 40), Color4B::RED);
        renderer->endFrame();
        std::string path = (temp_ / "frame.png").string();
        renderer->beginFrame(Size(20, 40), Color4B::BLACK);
        draw(*renderer);
        renderer->requestScreenshot(path);
        renderer->endFrame();
        EXPECT_TRUE(renderer->screenshotWritten());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }

    static uint32_t pixel(SDL_Surface* s, int x, int y) {
        return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    }
};

TEST_F(SdlFrame, EarlierFramesNeverShowThrough) {
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        uint32_t top, bottom;  // pixels in the top and bottom halves
    };
    const Case cases[] = {
        {"nothing drawn", [](Renderer&) {}, 0x000000, 0x000000},
        {"opaque lower half",
         [](Renderer& r) {
             r.drawSolidRect(AffineTransform::identity(), Size(20, 20), Color4B::BLUE);
         },
         0x000000, 0x0000FF},
        {"translucent whole frame",
         [](Renderer& r) {
             r.drawSolidRect(AffineTransform::identity(), Size(20, 40), Color4B(0, 0, 255, 128));
         },
         0x000080, 0x000080},
        {"opaque whole frame",
         [](Renderer& r) {
             r.drawSolidRect(AffineTransform::identity(), Size(20, 40), Color4B::GREEN);
         },
         0x00FF00, 0x00FF00},
    };
    for (const Case& c : cases) {
        SDL_Surface* frame = secondFrame(c.draw);
        ASSERT_TRUE(frame) << c.what;
        // Design points map to two pixels each, with y turned over.
        EXPECT_EQ(pixel(frame, 20, 10), c.top) << c.what;
        EXPECT_EQ(pixel(frame, 20, 70), c.bottom) << c.what;
        SDL_FreeSurface(frame);
    }
}

// Parts of one picture, each stretched over a 30×30 square on green: one of a single opaque
// colour (drawn as a fill), an opaque gradient (copied without blending), a translucent one
// (blended), and a rectangle outside the picture (a malformed atlas: never read).
TEST_F(SdlFrame, StretchedPartsLookTheSameWhateverTheyHold) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 12, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* texels = static_cast<uint32_t*>(picture->pixels);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            uint32_t& texel = texels[y * (picture->pitch / 4) + x];
            texel = x < 4 ? 0xFFC83232 : x < 8 ? 0xFF000000 | uint32_t(x * 30) << 16 : 0x800000FF;
        }
    }
    std::string path = (temp_ / "parts.png").string();
    IMG_SavePNG(picture, path.c_str());
    SDL_FreeSurface(picture);
    Texture2D* texture = TextureCache::getInstance()->addImage(path);

    struct Case {
        const char* what;
        Rect source;
        Color4B tint;
        uint32_t inside;  // at the square's middle
        int tolerance;
    };
    const Case cases[] = {
        {"one opaque colour, tinted", {0, 0, 4, 4}, {255, 128, 255, 255}, 0xC81932, 0},
        {"opaque gradient", {4, 0, 4, 4}, Color4B::WHITE, 0xA50000, 45},  // red 120 to 210
        {"translucent", {8, 0, 4, 4}, Color4B::WHITE, 0x007F80, 2},
    };
    for (const Case& c : cases) {
        SDL_Surface* frame = secondFrame([&](Renderer& r) {
            r.drawSolidRect(AffineTransform::identity(), Size(20, 20), Color4B::GREEN);
            TexturedQuad quad;
            quad.texture = texture;
            quad.source = c.source;
            quad.destination = Rect(2, 2, 15, 15);  // design points: two pixels each
            quad.color = c.tint;
            r.drawQuad(AffineTransform::identity(), quad);
        });
        ASSERT_TRUE(frame) << c.what;
        uint32_t got = pixel(frame, 20, 60);
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(int(got >> shift & 0xFF), int(c.inside >> shift & 0xFF), c.tolerance)
                << c.what << " " << std::hex << got;
        }
        EXPECT_EQ(pixel(frame, 2, 76), 0x00FF00u) << c.what;   // left of the square
        EXPECT_EQ(pixel(frame, 20, 44), 0x00FF00u) << c.what;  // above it
        SDL_FreeSurface(frame);
    }

    SDL_Surface* frame = secondFrame([&](Renderer& r) {
        TexturedQuad outside;
        outside.texture = texture;
        outside.source = Rect(10, 2, 400, 400);
        outside.destination = Rect(0, 0, 20, 40);
        outside.color = Color4B::WHITE;
        r.drawQuad(AffineTransform::identity(), outside);
    });
    EXPECT_TRUE(frame);
    SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace engine
