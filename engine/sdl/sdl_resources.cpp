// The SDL textures behind render slots: decoded picture files and rasterised text.
#include <SDL_image.h>

#include <cstdint>

#include "engine/core/log.h"
#include "engine/media/texture2d.h"
#include "engine/sdl/sdl_renderer_state.h"
#include "engine/sdl/surface_ops.h"
#include "engine/sdl/text_rasteriser.h"
#include "engine/sdl/texture_bounds.h"

namespace engine {

namespace {

// Parts remembered per texture; a texture drawn from ever new rectangles starts over.
constexpr size_t kMaxParts = 4096;

// ARGB8888 pixels, rows `pitch` bytes apart.
PartLook lookOf(const void* pixels, int pitch, int width, int height) {
    const uint32_t first = *static_cast<const uint32_t*>(pixels);
    bool uniform = true;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 255) return {};
            uniform = uniform && row[x] == first;
        }
    }
    Color4B colour(uint8_t(first >> 16), uint8_t(first >> 8), uint8_t(first), 255);
    return {true, uniform, colour};
}

bool everyPixelOpaque(const SDL_Surface* argb) {
    return argb->w > 0 && argb->h > 0 && lookOf(argb->pixels, argb->pitch, argb->w, argb->h).opaque;
}

uint64_t packedRect(const SDL_Rect& r) {
    auto field = [](int value) { return uint64_t(uint16_t(value)); };
    return field(r.x) << 48 | field(r.y) << 32 | field(r.w) << 16 | field(r.h);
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

// An ARGB8888 texture whose pixels can be read back (for turned copies of its parts).
SDL_Texture* uploadReadable(SDL_Renderer* renderer, SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Software-drawn frames live in memory anyway; there a streaming texture costs nothing.
SDL_Texture* uploadFor(const SdlRenderer::State& state, SDL_Surface* argb) {
    return state.drawsInMemory() ? uploadReadable(state.renderer, argb)
                                 : upload(state.renderer, argb);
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
    resource.texture = uploadFor(*state, surface);
    SDL_FreeSurface(surface);
    return resource;
}

const PartLook& lookOfPart(SdlTextureResource& resource, const SDL_Rect& part) {
    uint64_t key = packedRect(part);
    if (auto found = resource.parts.find(key); found != resource.parts.end()) return found->second;
    PartLook look;
    look.opaque = resource.opaque;
    void* pixels = nullptr;
    int pitch = 0;
    if (insideTexture(resource.texture, part) &&
        SDL_LockTexture(resource.texture, &part, &pixels, &pitch) == 0) {
        look = lookOf(pixels, pitch, part.w, part.h);
        SDL_UnlockTexture(resource.texture);
    }
    if (resource.parts.size() >= kMaxParts) resource.parts.clear();
    return resource.parts[key] = look;
}

SdlTextureResource& textResource(const TextBlock& text, RenderSlot& cache,
                                 const std::shared_ptr<SdlRenderer::State>& state) {
    if (SdlTextureResource* own = ownResource(cache, state)) return *own;
    SdlTextureResource& resource = freshResource(cache, state);
    RasterisedText raster = rasteriseText(text);
    if (!raster.surface) return resource;
    resource.placement = raster.placement;
    resource.texture = uploadFor(*state, raster.surface);
    SDL_FreeSurface(raster.surface);
    return resource;
}

}  // namespace engine
