// Shared by the SDL renderer's drawing tests: one frame of a quad read back, comparing
// frames, and a streaming texture of a software renderer for the caches that read textures
// back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdl/sdl_renderer.h"

namespace engine::testing {

// One frame of `quad` on black, one design point per pixel, as `renderer` writes it to the
// PNG file `path`, in ARGB8888.
inline SDL_Surface* frameOf(SdlRenderer& renderer, const std::string& path,
                            const AffineTransform& transform, const TexturedQuad& quad) {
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

// The largest difference of any colour channel between two ARGB frames of the same size.
inline int largestDifference(const SDL_Surface* a, const SDL_Surface* b) {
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

// A 64×64 streaming ARGB8888 texture (its pixels left as SDL makes them).
class StreamingTexture {
public:
    StreamingTexture()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_)),
          texture_(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, 64, 64)) {}
    ~StreamingTexture() {
        SDL_DestroyRenderer(renderer_);  // and its texture
        SDL_FreeSurface(target_);
    }
    StreamingTexture(const StreamingTexture&) = delete;
    StreamingTexture& operator=(const StreamingTexture&) = delete;

    SDL_Texture* get() const { return texture_; }

private:
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
};

}  // namespace engine::testing
