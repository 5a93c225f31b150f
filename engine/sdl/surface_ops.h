// Pixel work on 32-bit ARGB surfaces for text rasterising: compositing with straight alpha
// and blurred, tinted silhouettes for shadows.
#pragma once

#include <SDL.h>

namespace engine {

// A cleared (transparent) ARGB8888 surface; null when SDL cannot allocate it.
SDL_Surface* createArgbSurface(int width, int height);
// `surface` converted to ARGB8888 (a new surface; the input is freed). Null stays null.
SDL_Surface* toArgb(SDL_Surface* surface);

// Draws `src` over `dst` with its top left at (x, y), clipped to `dst`.
void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);

// A surface `radius` pixels larger on every side holding `src`'s alpha shape in `color`
// (its alpha scaling the shape), box-blurred by `radius`.
SDL_Surface* blurredSilhouette(const SDL_Surface* src, SDL_Color color, int radius);

}  // namespace engine
