// Mirrored and turned copies of small texture rectangles, made at the texture's resolution
// and kept with the texture, so that a spinning particle is drawn as a stretched blend
// rather than through SDL's rotated copy. Angles snap to kAngleStep degrees (about a pixel
// at the rim of the largest picture); the most recently used copies are kept within a
// byte budget.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace engine {

class PoseCache {
public:
    static constexpr double kAngleStep = 3;
    static constexpr int kMaxSide = 128;  // longer source rectangles take SDL's own path
    static constexpr size_t kDefaultBudget = size_t(8) << 20;

    explicit PoseCache(size_t byteBudget = kDefaultBudget) : budget_(byteBudget) {}

    // `source` of the streaming `texture`, mirrored as asked, then turned `degrees`
    // clockwise about its centre, in an ARGB8888 surface just large enough to hold it
    // (centred on the picture's centre). Null when the texture cannot be read.
    const SDL_Surface* get(SDL_Texture* texture, const SDL_Rect& source, bool flipH, bool flipV,
                           double degrees);

    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct Entry {
        uint64_t key;
        std::unique_ptr<SDL_Surface, SurfaceFree> picture;
    };
    void evictBeyondBudget();

    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
};

}  // namespace engine
