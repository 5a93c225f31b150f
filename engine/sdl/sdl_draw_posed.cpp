// Small turned, mirrored or tinted copies drawn straight into the frame's pixels (an offscreen
// picture or a software-drawn window's surface): a cached turned copy, stretched by SDL to
// its size on screen, then blended with the tint.
// SDL's software renderer would build the turned copy anew for every draw and modulate
// through its slow generic blitter.
#include <algorithm>
#include <cmath>

#include "engine/sdl/sdl_renderer_state.h"
#include "engine/sdl/surface_ops.h"
#include "engine/sdl/tinted_blend.h"

namespace engine {

namespace {

constexpr int kMaxScreenSide = 1024;  // larger stretches go through SDL

bool needsPosing(const TextureDraw& draw, const CopyPlacement& at) {
    bool tinted = draw.color != Color4B::WHITE;
    return at.flipH || at.flipV || std::fabs(at.degrees) >= 1e-3 || tinted;
}

// The scratch surface holding `picture` stretched to width × height.
const SDL_Surface* stretched(SdlRenderer::State& state, const SDL_Surface* picture, int width,
                             int height) {
    if (picture->w == width && picture->h == height) return picture;
    if (!state.scratch || state.scratch->w < width || state.scratch->h < height) {
        SDL_Surface* grown =
            createArgbSurface(std::max(width, state.scratch ? state.scratch->w : 0),
                              std::max(height, state.scratch ? state.scratch->h : 0));
        if (!grown) return nullptr;
        SDL_FreeSurface(state.scratch);
        state.scratch = grown;
    }
    SDL_Rect area{0, 0, width, height};
    if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(picture), nullptr, state.scratch, &area) !=
        0)
        return nullptr;
    return state.scratch;
}

SDL_Rect currentClip(const SdlRenderer::State& state, const SDL_Surface* target) {
    if (!SDL_RenderIsClipEnabled(state.renderer)) return {0, 0, target->w, target->h};
    SDL_Rect clip;
    SDL_RenderGetClipRect(state.renderer, &clip);
    return clip;
}

}  // namespace

bool drawPosed(SdlRenderer::State& state, const TextureDraw& draw, const CopyPlacement& at) {
    const SDL_Rect& source = draw.source;
    if (!tintedBlendAvailable() || !draw.poses || !needsPosing(draw, at)) return false;
    if (source.w <= 0 || source.h <= 0 || source.w > PoseCache::kMaxSide ||
        source.h > PoseCache::kMaxSide)
        return false;
    // Screen pixels per texture pixel, the same both ways (a turned copy cannot stretch one way).
    float scale = at.width / float(source.w);
    if (std::fabs(at.height / float(source.h) - scale) > 0.01f * scale) return false;
    const SDL_Surface* picture =
        draw.poses->get(draw.texture, source, at.flipH, at.flipV, at.degrees);
    if (!picture) return false;
    int width = int(std::lround(float(picture->w) * scale));
    int height = int(std::lround(float(picture->h) * scale));
    if (width > kMaxScreenSide || height > kMaxScreenSide) return false;
    state.prepareTarget(nullptr);
    SDL_RenderFlush(state.renderer);  // earlier draws land first
    SDL_Surface* target = state.directTarget();
    if (!target) return false;
    if (width <= 0 || height <= 0) return true;
    const SDL_Surface* onScreen = stretched(state, picture, width, height);
    if (!onScreen) return false;
    int x = int(std::lround(at.centre.x - float(width) / 2));
    int y = int(std::lround(at.centre.y - float(height) / 2));
    ArgbPixels pixels{onScreen->pixels, onScreen->pitch, width, height};
    blendTinted(target, currentClip(state, target), pixels, x, y, draw.color,
                draw.blend == BlendMode::Additive);
    return true;
}

}  // namespace engine
