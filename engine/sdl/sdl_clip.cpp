// SdlRenderer's clip rectangles: the pixel bounds of a node-space rectangle, intersected
// with the clip outside it.
#include <cmath>

#include "engine/sdl/sdl_renderer_state.h"

namespace engine {

namespace {
// An empty SDL clip rectangle would mean "no clip": an empty clip keeps one pixel off screen.
void applyInnermostClip(SdlRenderer::State& state) {
    if (state.clips.empty()) {
        SDL_RenderSetClipRect(state.renderer, nullptr);
        return;
    }
    const SDL_Rect& clip = state.clips.back();
    SDL_Rect applied = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(state.renderer, &applied);
}
}  // namespace

void SdlRenderer::pushClip(const AffineTransform& transform, const Rect& rect) {
    Rect pixels = state_->toPixels(transform).applyToRect(rect);
    int left = static_cast<int>(std::floor(pixels.getMinX()));
    int top = static_cast<int>(std::floor(pixels.getMinY()));
    SDL_Rect clip{left, top, static_cast<int>(std::ceil(pixels.getMaxX())) - left,
                  static_cast<int>(std::ceil(pixels.getMaxY())) - top};
    if (!state_->clips.empty()) {
        SDL_Rect inner{};
        if (!SDL_IntersectRect(&state_->clips.back(), &clip, &inner)) inner = SDL_Rect{0, 0, 0, 0};
        clip = inner;
    }
    state_->clips.push_back(clip);
    applyInnermostClip(*state_);
}

void SdlRenderer::popClip() {
    if (state_->clips.empty()) return;
    state_->clips.pop_back();
    applyInnermostClip(*state_);
}

}  // namespace engine
