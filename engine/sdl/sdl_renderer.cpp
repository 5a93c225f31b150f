// SdlRenderer: construction, the frame bracket, screenshots and the untextured draws.
#include "engine/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/media/texture2d.h"
#include "engine/sdl/sdl_renderer_state.h"

namespace engine {

namespace {

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

bool writeScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool written = shot &&
                   SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                        shot->pitch) == 0 &&
                   IMG_SavePNG(shot, path.c_str()) == 0;
    if (!written) log("screenshot %s: cannot be written: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return written;
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<State> state) : state_(std::move(state)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool accelerated) {
    auto state = std::make_shared<State>();
    state->renderer = SDL_CreateRenderer(
        window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (!state->renderer) {
        log("renderer: SDL cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        state->softwareWindow = window;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    auto state = std::make_shared<State>();
    state->offscreen =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    state->renderer = state->offscreen ? SDL_CreateSoftwareRenderer(state->offscreen) : nullptr;
    if (!state->renderer) {
        log("renderer: no offscreen picture of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

const SDL_Surface* SdlRenderer::offscreenFrame() const {
    return state_->offscreen;
}

int SdlRenderer::getOutputWidth() const {
    int width = 0;
    SDL_GetRendererOutputSize(state_->renderer, &width, nullptr);
    return width;
}

int SdlRenderer::getOutputHeight() const {
    int height = 0;
    SDL_GetRendererOutputSize(state_->renderer, nullptr, &height);
    return height;
}

void SdlRenderer::beginFrame(Size design, Color4B clear) {
    state_->outputWidth = getOutputWidth();
    state_->outputHeight = getOutputHeight();
    state_->scaleX = design.width > 0 ? float(state_->outputWidth) / design.width : 1;
    state_->scaleY = design.height > 0 ? float(state_->outputHeight) / design.height : 1;
    state_->clearPending = true;
    state_->clearColor = clear;
    ++state_->frame;
}

void SdlRenderer::endFrame() {
    state_->prepareTarget(nullptr);
    if (!state_->screenshotPath.empty()) {
        state_->screenshotWritten = writeScreenshot(state_->renderer, state_->screenshotPath);
        state_->screenshotPath.clear();
    }
    SDL_RenderPresent(state_->renderer);
}

void SdlRenderer::requestScreenshot(const std::string& pngPath) {
    state_->screenshotPath = pngPath;
    state_->screenshotWritten = false;
}

bool SdlRenderer::screenshotWritten() const {
    return state_->screenshotWritten;
}

void SdlRenderer::drawSolidRect(const AffineTransform& transform, Size size, Color4B color) {
    if (color.a == 0) return;
    AffineTransform p = state_->toPixels(transform);
    if (p.b == 0 && p.c == 0) {
        // Axis-aligned: a plain fill, without blending when opaque.
        Vec2 a = p.apply(Vec2(0, size.height)), b = p.apply(Vec2(size.width, 0));
        SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                       std::fabs(b.y - a.y)};
        state_->prepareTarget(color.a == 255 ? &rect : nullptr);
        SDL_SetRenderDrawBlendMode(state_->renderer,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(state_->renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(state_->renderer, &rect);
        return;
    }
    const ColoredVertex corners[6] = {
        {{0, 0}, color}, {{size.width, 0}, color},           {{size.width, size.height}, color},
        {{0, 0}, color}, {{size.width, size.height}, color}, {{0, size.height}, color}};
    drawTriangles(transform, corners, 6);
}

void SdlRenderer::drawTriangles(const AffineTransform& transform, const ColoredVertex* vertices,
                                size_t count) {
    if (count < 3) return;
    state_->prepareTarget(nullptr);
    AffineTransform p = state_->toPixels(transform);
    std::vector<SDL_Vertex>& out = state_->vertices;
    out.resize(count - count % 3);
    for (size_t i = 0; i < out.size(); ++i) {
        Vec2 at = p.apply(vertices[i].position);
        out[i] = {{at.x, at.y}, sdlColor(vertices[i].color), {0, 0}};
    }
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(state_->renderer, nullptr, out.data(), int(out.size()), nullptr, 0);
}

void SdlRenderer::drawQuad(const AffineTransform& transform, const TexturedQuad& quad) {
    if (!quad.texture || quad.color.a == 0) return;
    SdlTextureResource& resource = textureResource(*quad.texture, state_);
    TextureDraw draw;
    draw.texture = resource.texture;
    // Copies take whole source pixels.
    int x0 = int(std::lround(quad.source.getMinX())), y0 = int(std::lround(quad.source.getMinY()));
    draw.source = {x0, y0, int(std::lround(quad.source.getMaxX())) - x0,
                   int(std::lround(quad.source.getMaxY())) - y0};
    draw.sourceRotated = quad.sourceRotated;
    draw.destination = quad.destination;
    draw.flippedX = quad.flippedX;
    draw.color = quad.color;
    draw.blend = quad.blend;
    draw.opaque = resource.opaque;
    if (state_->drawsInMemory()) {
        draw.poses = &resource.poses;
        draw.scaled = &resource.scaled;
        // Blending an opaque part changes nothing, and costs most where a part is stretched.
        if (quad.color.a == 255 && quad.blend == BlendMode::Normal) {
            const PartLook& look = lookOfPart(resource, draw.source);
            if (look.uniform) {
                fillWithPart(transform, quad, look.colour);
                return;
            }
            draw.opaque = look.opaque;
        }
    }
    drawTexture(*state_, transform, draw);
}

// The quad's destination as a plain fill of the part's one colour, tinted.
void SdlRenderer::fillWithPart(const AffineTransform& transform, const TexturedQuad& quad,
                               Color4B colour) {
    auto tint = [](uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); };
    Color4B tinted(tint(colour.r, quad.color.r), tint(colour.g, quad.color.g),
                   tint(colour.b, quad.color.b), 255);
    Vec2 origin = transform.apply(quad.destination.origin);
    AffineTransform moved = transform;
    moved.tx = origin.x;
    moved.ty = origin.y;
    drawSolidRect(moved, quad.destination.size, tinted);
}

void SdlRenderer::drawText(const AffineTransform& transform, const TextBlock& text, Color4B tint,
                           RenderSlot& cache) {
    if (tint.a == 0) return;
    SdlTextureResource& resource = textResource(text, cache, state_);
    if (!resource.texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(resource.texture, nullptr, nullptr, &width, &height);
    TextureDraw draw;
    draw.texture = resource.texture;
    draw.source = {0, 0, width, height};
    draw.destination = resource.placement;
    draw.color = tint;
    if (state_->drawsInMemory()) draw.scaled = &resource.scaled;
    drawTexture(*state_, transform, draw);
}

}  // namespace engine
