// The SDL renderer's internals shared by its source files: the SDL objects, the mapping
// from design points to pixels, and the textures it attaches to render slots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/sdl/pose_cache.h"
#include "engine/sdl/scaled_copies.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {

struct SdlRenderer::State {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;      // the offscreen picture, when there is no window
    SDL_Window* softwareWindow = nullptr;  // a window drawn by SDL's software renderer
    float scaleX = 1, scaleY = 1;          // pixels per design point
    int outputHeight = 0;
    int outputWidth = 0;
    uint64_t frame = 0;  // counts beginFrame calls
    // The frame's clear waits for the first draw: an opaque draw over the whole frame
    // makes it unnecessary.
    bool clearPending = false;
    Color4B clearColor;
    std::string screenshotPath;
    bool screenshotWritten = false;
    std::vector<SDL_Vertex> vertices;  // scratch for geometry
    std::vector<SDL_Rect> clips;       // pushed clip rectangles, pixels, innermost last
    SDL_Surface* scratch = nullptr;    // stretched pictures on their way to the target

    ~State() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (offscreen) SDL_FreeSurface(offscreen);
        SDL_FreeSurface(scratch);
    }

    // Whether the frame's pixels live in memory we can blend into directly.
    bool drawsInMemory() const { return offscreen || softwareWindow; }

    // The surface holding the frame's pixels, or null when SDL keeps them or their layout does
    // not suit. A window's surface is fetched anew each time: a resize replaces it.
    SDL_Surface* directTarget() const {
        SDL_Surface* surface = offscreen        ? offscreen
                               : softwareWindow ? SDL_GetWindowSurface(softwareWindow)
                                                : nullptr;
        // Windows often have no alpha channel; the colour bytes sit where ARGB8888 has them.
        bool argbLayout = surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                      surface->format->format == SDL_PIXELFORMAT_RGB888);
        return argbLayout && !SDL_MUSTLOCK(surface) ? surface : nullptr;
    }

    // Called before every draw with the pixels it will cover opaquely (null: not opaque).
    void prepareTarget(const SDL_FRect* opaqueArea) {
        if (!clearPending) return;
        clearPending = false;
        // A clipped draw covers less than its area.
        if (opaqueArea && !SDL_RenderIsClipEnabled(renderer) && opaqueArea->x <= 0 &&
            opaqueArea->y <= 0 && opaqueArea->x + opaqueArea->w >= float(outputWidth) &&
            opaqueArea->y + opaqueArea->h >= float(outputHeight)) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer);
    }

    // Frame pixels (origin top left, y down) ← node space, for a node-to-design transform.
    AffineTransform toPixels(const AffineTransform& t) const {
        return {t.a * scaleX,  -t.b * scaleY, t.c * scaleX,
                -t.d * scaleY, t.tx * scaleX, float(outputHeight) - t.ty * scaleY};
    }
};

// What a part of a texture holds: every pixel opaque, and all of one colour.
struct PartLook {
    bool opaque = false;
    bool uniform = false;  // opaque and every pixel `colour`
    Color4B colour;
};

// An SDL texture made by one renderer and kept in a texture's or a label's render slot.
// It outlives its renderer safely: SDL frees the textures of a destroyed renderer.
struct SdlTextureResource : RenderResource {
    std::weak_ptr<SdlRenderer::State> owner;
    SDL_Texture* texture = nullptr;  // null: the picture could not be made; not retried
    bool opaque = false;             // every pixel fully opaque
    Rect placement;                  // rasterised text: where it goes in node space
    PoseCache poses;                 // turned copies of small parts (frames in memory)
    ScaledCopies scaled;             // the whole picture at steady scales (frames in memory)
    // What the parts of a readable texture hold, by their packed source rectangle.
    std::unordered_map<uint64_t, PartLook> parts;

    ~SdlTextureResource() override {
        if (!owner.lock()) return;
        scaled.destroyAll();
        if (texture) SDL_DestroyTexture(texture);
    }
};

// The slot's texture when `state` made it, else null.
SdlTextureResource* ownResource(RenderSlot& slot, const std::shared_ptr<SdlRenderer::State>& state);
// Decodes the picture file of `texture` (once per renderer).
SdlTextureResource& textureResource(const Texture2D& texture,
                                    const std::shared_ptr<SdlRenderer::State>& state);
// What a part of a readable texture holds, read back once per part: an opaque part needs no
// blending, a part of one opaque colour (the stretched middle of a nine-slice) is a fill.
const PartLook& lookOfPart(SdlTextureResource& resource, const SDL_Rect& part);
// Rasterises `text` into `cache` unless this renderer already did.
SdlTextureResource& textResource(const TextBlock& text, RenderSlot& cache,
                                 const std::shared_ptr<SdlRenderer::State>& state);

// What one textured draw needs besides the transform.
struct TextureDraw {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};           // texture pixels as stored
    bool sourceRotated = false;  // stored turned 90° clockwise
    Rect destination;            // node space
    bool flippedX = false;
    Color4B color;
    BlendMode blend = BlendMode::Normal;
    bool opaque = false;
    PoseCache* poses = nullptr;      // set when the texture can be read back (frames in memory)
    ScaledCopies* scaled = nullptr;  // likewise
};

// Draws with a plain or rotated copy when the transform allows, else with geometry.
void drawTexture(SdlRenderer::State& state, const AffineTransform& transform,
                 const TextureDraw& draw);

// Where a copy lands: its centre in pixels, its stored size on screen, the mirroring and
// the clockwise turn applied to the stored picture.
struct CopyPlacement {
    Vec2 centre;
    float width, height;
    bool flipH, flipV;
    double degrees;
};

// Draws a small turned, mirrored or tinted copy straight into the frame's pixels from a
// cached turned copy; false (nothing drawn) when the draw does not qualify.
bool drawPosed(SdlRenderer::State& state, const TextureDraw& draw, const CopyPlacement& at);

}  // namespace engine
