// Upright copies at another size than their texture's, drawn straight into the frame's pixels
// (an offscreen picture or a software-drawn window's surface) from a copy stretched once:
// SDL's software renderer would stretch them again for every frame. Opaque untinted copies
// are copied row by row; the others are blended with their tint and blend mode.
#include <algorithm>
#include <cstring>

#include "engine/sdl/sdl_renderer_state.h"
#include "engine/sdl/tinted_blend.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;  // larger stretches go through SDL

void copyRows(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, int x, int y) {
    int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    int x1 = std::min({x + picture->w, clip.x + clip.w, target->w});
    int y1 = std::min({y + picture->h, clip.y + clip.h, target->h});
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        auto* dst = static_cast<uint8_t*>(target->pixels) + row * target->pitch + 4 * x0;
        auto* src = static_cast<const uint8_t*>(picture->pixels) + (row - y) * picture->pitch +
                    4 * (x0 - x);
        memcpy(dst, src, size_t(4 * (x1 - x0)));
    }
}

}  // namespace

bool drawScaled(SdlRenderer::State& state, const TextureDraw& draw, const SDL_FRect& target) {
    if (!tintedBlendAvailable() || !draw.scaled) return false;
    // Whole pixels as SDL's own copy takes them: truncated.
    int width = int(target.w), height = int(target.h);
    bool resized = width != draw.source.w || height != draw.source.h;
    if (!resized || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    bool replaces = draw.opaque && draw.color == Color4B::WHITE && draw.blend == BlendMode::Normal;
    state.prepareTarget(replaces ? &target : nullptr);
    SDL_RenderFlush(state.renderer);  // earlier draws land first
    SDL_Surface* frame = state.directTarget();
    if (!frame) return false;
    const SDL_Surface* picture = draw.scaled->get(draw.texture, draw.source, width, height);
    if (!picture) return false;
    int x = int(target.x), y = int(target.y);
    SDL_Rect clip = state.clipOn(frame);
    if (replaces) {
        copyRows(frame, clip, picture, x, y);
    } else {
        ArgbPixels pixels{picture->pixels, picture->pitch, picture->w, picture->h};
        blendTinted(frame, clip, pixels, x, y, draw.color, draw.blend == BlendMode::Additive);
    }
    return true;
}

}  // namespace engine
