// Rasterises a laid-out text block with SDL_ttf: outline under the glyphs, a blurred shadow
// under both.
#pragma once

#include <SDL.h>

#include "engine/core/geometry.h"
#include "engine/media/text_block.h"

namespace engine {

struct RasterisedText {
    SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller; null when nothing shows
    Rect placement;                  // where the surface goes in the label's node space
};

RasterisedText rasteriseText(const TextBlock& block);

}  // namespace engine
