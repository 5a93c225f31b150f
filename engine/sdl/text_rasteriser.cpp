// Text rasterising: one surface per line (outline, then fill), the lines on one layer, and
// the shadow drawn from that layer's silhouette.
#include "engine/sdl/text_rasteriser.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/font_cache.h"
#include "engine/sdl/surface_ops.h"

namespace engine {

namespace {

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// The glyphs of one line, outline included; null for an empty line.
SDL_Surface* renderLine(const TextBlock& block, const std::string& text) {
    if (text.empty()) return nullptr;
    TTF_Font* font = FontCache::shared().font(block.fontPath, block.fontSize);
    if (!font) return nullptr;
    SDL_Surface* fill =
        toArgb(TTF_RenderUTF8_Blended(font, text.c_str(), sdlColor(block.textColor)));
    if (!fill || block.outlineWidth <= 0) return fill;
    TTF_Font* outlined =
        FontCache::shared().font(block.fontPath, block.fontSize, block.outlineWidth);
    SDL_Surface* line =
        outlined
            ? toArgb(TTF_RenderUTF8_Blended(outlined, text.c_str(), sdlColor(block.outlineColor)))
            : nullptr;
    if (!line) return fill;
    compositeOver(line, fill, block.outlineWidth, block.outlineWidth);
    SDL_FreeSurface(fill);
    return line;
}

struct PlacedLine {
    SDL_Surface* surface;
    SDL_Rect rect;  // in the box, pixels, y down
};

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

}  // namespace

RasterisedText rasteriseText(const TextBlock& block) {
    std::vector<PlacedLine> lines;
    SDL_Rect glyphs{0, 0, 0, 0};
    for (const TextLine& line : block.lines) {
        SDL_Surface* surface = renderLine(block, line.text);
        if (!surface) continue;
        SDL_Rect rect{int(std::lround(line.origin.x)), int(std::lround(line.origin.y)), surface->w,
                      surface->h};
        lines.push_back({surface, rect});
        glyphs = unite(glyphs, rect);
    }
    RasterisedText result;
    SDL_Surface* layer = lines.empty() ? nullptr : createArgbSurface(glyphs.w, glyphs.h);
    for (const PlacedLine& line : lines) {
        if (layer)
            compositeOver(layer, line.surface, line.rect.x - glyphs.x, line.rect.y - glyphs.y);
        SDL_FreeSurface(line.surface);
    }
    if (!layer) return result;

    SDL_Rect bounds = glyphs;
    SDL_Surface* shadow = nullptr;
    SDL_Rect shadowRect{};
    if (block.shadow && block.shadowColor.a > 0) {
        shadow = blurredSilhouette(layer, sdlColor(block.shadowColor), block.shadowBlur);
        if (shadow) {
            shadowRect = {glyphs.x + int(std::lround(block.shadowOffset.x)) - block.shadowBlur,
                          glyphs.y - int(std::lround(block.shadowOffset.y)) - block.shadowBlur,
                          shadow->w, shadow->h};
            bounds = unite(bounds, shadowRect);
        }
    }
    if (shadow) {
        SDL_Surface* combined = createArgbSurface(bounds.w, bounds.h);
        if (combined) {
            compositeOver(combined, shadow, shadowRect.x - bounds.x, shadowRect.y - bounds.y);
            compositeOver(combined, layer, glyphs.x - bounds.x, glyphs.y - bounds.y);
            SDL_FreeSurface(layer);
            layer = combined;
        } else {
            bounds = glyphs;
        }
        SDL_FreeSurface(shadow);
    }
    result.surface = layer;
    result.placement = Rect(float(bounds.x), block.box.height - float(bounds.y + bounds.h),
                            float(bounds.w), float(bounds.h));
    return result;
}

}  // namespace engine
