// ScaledCopies: a stretch made once the way SDL makes it, and least-recently-used upkeep.
#include "engine/sdl/scaled_copies.h"

#include <algorithm>

#include "engine/sdl/texture_bounds.h"

namespace engine {

namespace {

size_t bytesOf(int width, int height) {
    return size_t(width) * size_t(height) * 4;
}

// SDL's software renderer stretches a blended or tinted copy into a picture of the target's
// size with SDL_SoftStretchLinear before blending it; this is that picture.
SDL_Texture* stretchedCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                           int width, int height) {
    int textureWidth = 0, textureHeight = 0;
    if (!insideTexture(texture, source) ||
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, textureWidth, textureHeight, 32,
                                                            pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* copy = nullptr;
    SDL_Rect from = source;
    if (whole && stretched && SDL_SoftStretchLinear(whole, &from, stretched, nullptr) == 0)
        copy = SDL_CreateTextureFromSurface(renderer, stretched);
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(whole);
    SDL_UnlockTexture(texture);
    return copy;
}

}  // namespace

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    size_t hash = 0;
    for (int part : {k.x, k.y, k.w, k.h, k.width, k.height})
        hash = hash * 1000003u ^ size_t(uint32_t(part));
    return hash;
}

SDL_Texture* ScaledCopies::get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                               int width, int height, uint64_t frame) {
    if (width <= 0 || height <= 0) return nullptr;
    dropIdleAndOverBudget(frame);
    Key key{source.x, source.y, source.w, source.h, width, height};
    auto found = index_.find(key);
    if (found == index_.end()) {
        entries_.push_front({key, frame, 1});
        index_[key] = entries_.begin();
        return nullptr;
    }
    Entry& entry = *found->second;
    entries_.splice(entries_.begin(), entries_, found->second);
    if (entry.lastFrame + 1 == frame)
        ++entry.streak;
    else if (entry.lastFrame != frame)
        entry.streak = 1;
    entry.lastFrame = frame;
    if (!entry.tried && entry.streak >= kSteadyFrames) {
        entry.tried = true;
        entry.copy = stretchedCopy(renderer, texture, source, width, height);
        if (entry.copy) bytes_ += bytesOf(width, height);
    }
    return entry.copy;
}

void ScaledCopies::forget(std::list<Entry>::iterator entry) {
    if (entry->copy) {
        SDL_DestroyTexture(entry->copy);
        bytes_ -= bytesOf(entry->key.width, entry->key.height);
    }
    index_.erase(entry->key);
    entries_.erase(entry);
}

void ScaledCopies::dropIdleAndOverBudget(uint64_t frame) {
    // The least recently used sit at the back; the front one stays even alone over budget.
    while (entries_.size() > 1 &&
           (entries_.back().lastFrame + kIdleFrames < frame || bytes_ > budget_))
        forget(std::prev(entries_.end()));
}

void ScaledCopies::destroyAll() {
    while (!entries_.empty())
        forget(entries_.begin());
}

size_t ScaledCopies::copies() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.copy != nullptr; }));
}

}  // namespace engine
