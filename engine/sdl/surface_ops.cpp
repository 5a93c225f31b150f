// Straight-alpha compositing and box blur on ARGB8888 pixels.
#include "engine/sdl/surface_ops.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

const uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

uint32_t over(uint32_t d, uint32_t s) {
    uint32_t sa = s >> 24, da = d >> 24;
    if (sa == 255 || da == 0) return s;
    if (sa == 0) return d;
    uint32_t keep = da * (255 - sa);     // destination weight, scaled by 255
    uint32_t outA255 = sa * 255 + keep;  // out alpha, scaled by 255
    uint32_t out = (outA255 / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        uint32_t c = (sc * sa * 255 + dc * keep) / outA255;
        out |= c << shift;
    }
    return out;
}

// One pass of a box blur over alpha values along rows (step 1) or columns (step width).
void boxBlur(std::vector<uint16_t>& alpha, int width, int height, int radius, bool alongRows) {
    std::vector<uint16_t> out(alpha.size());
    int lines = alongRows ? height : width, length = alongRows ? width : height;
    int stride = alongRows ? 1 : width;
    for (int line = 0; line < lines; ++line) {
        int base = alongRows ? line * width : line;
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) sum += alpha[base + i * stride];
        }
        for (int i = 0; i < length; ++i) {
            out[base + i * stride] = uint16_t(sum / (2 * radius + 1));
            int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= alpha[base + leaving * stride];
            if (entering < length) sum += alpha[base + entering * stride];
        }
    }
    alpha.swap(out);
}

}  // namespace

SDL_Surface* createArgbSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

SDL_Surface* toArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    int x0 = std::max(0, x), x1 = std::min(dst->w, x + src->w);
    int y0 = std::max(0, y), y1 = std::min(dst->h, y + src->h);
    for (int py = y0; py < y1; ++py) {
        uint32_t* d = row(dst, py);
        const uint32_t* s = row(src, py - y);
        for (int px = x0; px < x1; ++px)
            d[px] = over(d[px], s[px - x]);
    }
}

SDL_Surface* blurredSilhouette(const SDL_Surface* src, SDL_Color color, int radius) {
    int width = src->w + 2 * radius, height = src->h + 2 * radius;
    std::vector<uint16_t> alpha(size_t(width) * height, 0);
    for (int y = 0; y < src->h; ++y) {
        const uint32_t* s = row(src, y);
        for (int x = 0; x < src->w; ++x) {
            alpha[size_t(y + radius) * width + x + radius] = uint16_t((s[x] >> 24) * color.a / 255);
        }
    }
    if (radius > 0) {
        boxBlur(alpha, width, height, radius, true);
        boxBlur(alpha, width, height, radius, false);
    }
    SDL_Surface* out = createArgbSurface(width, height);
    if (!out) return nullptr;
    uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    for (int y = 0; y < height; ++y) {
        uint32_t* d = row(out, y);
        for (int x = 0; x < width; ++x)
            d[x] = (uint32_t(alpha[size_t(y) * width + x]) << 24) | rgb;
    }
    return out;
}

}  // namespace engine
