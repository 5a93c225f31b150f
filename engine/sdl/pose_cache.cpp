// PoseCache: building a turned copy with bilinear sampling, and least-recently-used upkeep.
#include "engine/sdl/pose_cache.h"

#include <cmath>

#include "engine/sdl/surface_ops.h"
#include "engine/sdl/texture_bounds.h"

namespace engine {

namespace {

constexpr int kSteps = int(360 / PoseCache::kAngleStep);

int angleIndex(double degrees) {
    long index = std::lround(degrees / PoseCache::kAngleStep) % kSteps;
    return int(index < 0 ? index + kSteps : index);
}

uint64_t keyOf(const SDL_Rect& r, bool flipH, bool flipV, int angle) {
    return uint64_t(uint16_t(r.x)) | uint64_t(uint16_t(r.y)) << 16 | uint64_t(uint8_t(r.w)) << 32 |
           uint64_t(uint8_t(r.h)) << 40 | uint64_t(flipH) << 48 | uint64_t(flipV) << 49 |
           uint64_t(angle) << 50;
}

// The source texels, transparent outside the rectangle.
struct Texels {
    const uint8_t* pixels;
    int pitch, width, height;
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return reinterpret_cast<const uint32_t*>(pixels + y * pitch)[x];
    }
    // Bilinear, in texel units with texel centres at half steps.
    uint32_t sample(float u, float v) const {
        float fx = u - 0.5f, fy = v - 0.5f;
        int x = int(std::floor(fx)), y = int(std::floor(fy));
        float ax = fx - float(x), ay = fy - float(y);
        uint32_t c[4] = {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)};
        float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            float sum = 0;
            for (int i = 0; i < 4; ++i)
                sum += w[i] * float((c[i] >> shift) & 255);
            out |= uint32_t(std::lround(sum)) << shift;
        }
        return out;
    }
};

SDL_Surface* turnedCopy(const Texels& src, bool flipH, bool flipV, double radians) {
    double cosA = std::cos(radians), sinA = std::sin(radians);
    // The turned rectangle's bounds; the epsilon keeps exact sizes exact.
    int width = int(std::ceil(src.width * std::fabs(cosA) + src.height * std::fabs(sinA) - 1e-4));
    int height = int(std::ceil(src.width * std::fabs(sinA) + src.height * std::fabs(cosA) - 1e-4));
    SDL_Surface* out = createArgbSurface(width, height);
    if (!out) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            // Undo the clockwise turn (y down) about the centres, then the mirroring.
            double dx = x + 0.5 - width / 2.0, dy = y + 0.5 - height / 2.0;
            double u = dx * cosA + dy * sinA + src.width / 2.0;
            double v = -dx * sinA + dy * cosA + src.height / 2.0;
            if (flipH) u = src.width - u;
            if (flipV) v = src.height - v;
            row[x] = src.sample(float(u), float(v));
        }
    }
    return out;
}

}  // namespace

const SDL_Surface* PoseCache::get(SDL_Texture* texture, const SDL_Rect& source, bool flipH,
                                  bool flipV, double degrees) {
    int angle = angleIndex(degrees);
    uint64_t key = keyOf(source, flipH, flipV, angle);
    if (auto found = index_.find(key); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->picture.get();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (!insideTexture(texture, source) || SDL_LockTexture(texture, &source, &pixels, &pitch) != 0)
        return nullptr;
    Texels texels{static_cast<const uint8_t*>(pixels), pitch, source.w, source.h};
    SDL_Surface* picture = turnedCopy(texels, flipH, flipV, angle * kAngleStep * M_PI / 180);
    SDL_UnlockTexture(texture);
    if (!picture) return nullptr;
    entries_.push_front({key, std::unique_ptr<SDL_Surface, SurfaceFree>(picture)});
    index_[key] = entries_.begin();
    bytes_ += size_t(picture->pitch) * size_t(picture->h);
    evictBeyondBudget();
    return picture;
}

void PoseCache::evictBeyondBudget() {
    // The newest copy stays even alone over the budget: the caller is about to draw it.
    while (bytes_ > budget_ && entries_.size() > 1) {
        const SDL_Surface* oldest = entries_.back().picture.get();
        bytes_ -= size_t(oldest->pitch) * size_t(oldest->h);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

}  // namespace engine
