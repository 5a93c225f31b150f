// Locking a texture reads wherever the rectangle says: a malformed atlas must not send it
// outside the picture.
#pragma once

#include <SDL.h>

namespace engine {

inline bool insideTexture(SDL_Texture* texture, const SDL_Rect& part) {
    int width = 0, height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    return part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x <= width - part.w &&
           part.y <= height - part.h;
}

}  // namespace engine
