// ScaledCopies: reading the texture's rectangle and stretching it once.
#include "engine/sdl/scaled_copies.h"

#include <cstdint>

#include "engine/sdl/surface_ops.h"

namespace engine {

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    uint64_t h = 0;
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height})
        h = (h ^ uint32_t(v)) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
}

const SDL_Surface* ScaledCopies::get(SDL_Texture* texture, const SDL_Rect& source, int width,
                                     int height) {
    Key key{source, width, height};
    if (const SDL_Surface* kept = copies_.find(key)) return kept;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &source, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(pixels, source.w, source.h, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* copy = createArgbSurface(width, height);
    bool stretched = part && copy && SDL_SoftStretchLinear(part, nullptr, copy, nullptr) == 0;
    SDL_FreeSurface(part);
    SDL_UnlockTexture(texture);
    if (!stretched) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copies_.add(key, copy);
}

}  // namespace engine
