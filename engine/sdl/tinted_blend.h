// Tinted blending of an ARGB8888 picture onto an ARGB8888 surface, with SDL's straight-alpha
// source-over and additive formulas. SDL's software renderer runs every colour- or
// alpha-modulated copy through a generic per-pixel blitter about four times slower.
#pragma once

#include <SDL.h>

#include "engine/core/color.h"

namespace engine {

// A picture in memory: `pixels` at its top left, `pitch` bytes per row.
struct ArgbPixels {
    const void* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// Whether this build blends fast (SSE2); without it blendTinted does nothing.
constexpr bool tintedBlendAvailable() {
#ifdef __SSE2__
    return true;
#else
    return false;
#endif
}

// Blends `picture` tinted by `tint` (alpha: opacity) onto `target` with its top left at
// (x, y), inside `clip`.
void blendTinted(SDL_Surface* target, const SDL_Rect& clip, const ArgbPixels& picture, int x, int y,
                 Color4B tint, bool additive);

}  // namespace engine
