// Texture rectangles stretched to the size they are drawn at, made once with SDL's bilinear
// stretch and kept with the texture. A window or picture of another size than the design
// draws nearly every sprite scaled, and SDL's software renderer would stretch each of them
// again for every frame (most of an idle window's time). The most recently used copies are
// kept within a byte budget.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "engine/sdl/surface_lru.h"

namespace engine {

class ScaledCopies {
public:
    static constexpr size_t kDefaultBudget = size_t(16) << 20;

    explicit ScaledCopies(size_t byteBudget = kDefaultBudget) : copies_(byteBudget) {}

    // `source` of the streaming ARGB8888 `texture` stretched to width × height; null when the
    // texture cannot be read.
    const SDL_Surface* get(SDL_Texture* texture, const SDL_Rect& source, int width, int height);

    size_t bytes() const { return copies_.bytes(); }
    size_t count() const { return copies_.count(); }

private:
    struct Key {
        SDL_Rect source;
        int width, height;
        bool operator==(const Key& o) const {
            return source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
                   source.h == o.source.h && width == o.width && height == o.height;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SurfaceLru<Key, KeyHash> copies_;
};

}  // namespace engine
