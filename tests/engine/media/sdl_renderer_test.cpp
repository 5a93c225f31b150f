// The SDL renderer's frame: the clear it skips only under an opaque full-frame draw, and
// the design-to-pixel mapping.
#include <SDL_image.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
