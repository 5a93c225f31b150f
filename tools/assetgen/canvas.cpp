// Canvas pixels and PNG writing through an SDL surface.
#include "tools/assetgen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = c.a * coverage;
    if (a <= 0) return;
    Rgba& d = pixels_[y * width_ + x];
    float keep = 1 - a;
    d = {c.r * a + d.r * keep, c.g * a + d.g * keep, c.b * a + d.b * keep, a + d.a * keep};
}

void Canvas::paste(const Canvas& src, int x, int y, bool turned) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            // Turned clockwise: the source's left column becomes the top row.
            int dx = turned ? x + src.height() - 1 - sy : x + sx;
            int dy = turned ? y + sx : y + sy;
            if (dx >= 0 && dy >= 0 && dx < width_ && dy < height_)
                pixels_[dy * width_ + dx] = src.at(sx, sy);
        }
}

void Canvas::drawOver(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            const Rgba& s = src.at(sx, sy);
            if (s.a <= 0) continue;
            Rgba straight{s.r / s.a, s.g / s.a, s.b / s.a, 1};
            blend(x + sx, y + sy, straight, s.a * opacity);
        }
}

static Uint8 to8(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
}

bool Canvas::savePng(const std::string& path, bool alpha) const {
    Uint32 format = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, alpha ? 32 : 24, format);
    if (!s) {
        std::fprintf(stderr, "assetgen: cannot make a surface for %s\n", path.c_str());
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = at(x, y);
            // Straight alpha in the file; fully transparent pixels are written as zero.
            float inv = p.a > 0 ? 1 / p.a : 0;
            Uint8* out = row + x * (alpha ? 4 : 3);
            out[0] = to8(p.r * inv);
            out[1] = to8(p.g * inv);
            out[2] = to8(p.b * inv);
            if (alpha) out[3] = to8(p.a);
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace assetgen
