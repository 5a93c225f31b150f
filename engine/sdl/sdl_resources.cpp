// The SDL textures behind render slots: decoded picture files and rasterised text.
#include <SDL_image.h>

#include <cstdint>

#include "engine/core/log.h"
#include "engine/media/texture2d.h"
#include "engine/sdl/sdl_renderer_state.h"
#include "engine/sdl/surface_ops.h"
#include "engine/sdl/text_rasteriser.h"

namespace engine {

namespace {

bool everyPixelOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 255) return false;
        }
    }
    return true;
}

// A fresh resource of this renderer in the slot, replacing what was there.
SdlTextureResource& freshResource(RenderSlot& slot,
                                  const std::shared_ptr<SdlRenderer::State>& state) {
    auto resource = std::make_unique<SdlTextureResource>();
    resource->owner = state;
    SdlTextureResource& ref = *resource;
    slot = std::move(resource);
    return ref;
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// An ARGB8888 texture whose pixels can be read back (for turned or stretched copies of its
// parts).
SDL_Texture* uploadReadable(SDL_Renderer* renderer, SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SdlTextureResource* ownResource(RenderSlot& slot,
                                const std::shared_ptr<SdlRenderer::State>& state) {
    auto* resource = dynamic_cast<SdlTextureResource*>(slot.get());
    return resource && resource->owner.lock() == state ? resource : nullptr;
}

SdlTextureResource& textureResource(const Texture2D& texture,
                                    const std::shared_ptr<SdlRenderer::State>& state) {
    if (SdlTextureResource* own = ownResource(texture.renderSlot(), state)) return *own;
    SdlTextureResource& resource = freshResource(texture.renderSlot(), state);
    SDL_Surface* surface = toArgb(IMG_Load(texture.getPath().c_str()));
    if (!surface) {
        log("texture %s: cannot be decoded: %s", texture.getPath().c_str(), IMG_GetError());
        return resource;
    }
    resource.opaque = everyPixelOpaque(surface);
    // Software-drawn frames live in memory anyway; there a streaming texture costs nothing.
    resource.texture = state->drawsInMemory() ? uploadReadable(state->renderer, surface)
                                              : upload(state->renderer, surface);
    SDL_FreeSurface(surface);
    return resource;
}

SdlTextureResource& textResource(const TextBlock& text, RenderSlot& cache,
                                 const std::shared_ptr<SdlRenderer::State>& state) {
    if (SdlTextureResource* own = ownResource(cache, state)) return *own;
    SdlTextureResource& resource = freshResource(cache, state);
    RasterisedText raster = rasteriseText(text);
    if (!raster.surface) return resource;
    resource.placement = raster.placement;
    resource.texture = state->drawsInMemory() ? uploadReadable(state->renderer, raster.surface)
                                              : upload(state->renderer, raster.surface);
    SDL_FreeSurface(raster.surface);
    return resource;
}

}  // namespace engine
