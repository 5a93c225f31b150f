// Stretched copies of texture rectangles that are drawn at the same size frame after frame
// (the background, the buttons and labels at the view's scale), kept with the texture, so
// that those draws are plain copies instead of a fresh stretch every frame. Where SDL has no
// SIMD for stretching (WebAssembly) a stretch costs several times a copy.
//
// A copy holds exactly what SDL's software renderer would stretch for that draw, so a frame
// drawn from copies is the frame SDL would draw. A stretch gets its copy once it has been
// asked for in kSteadyFrames frames running, so that sizes that change every frame (an
// animation) make none; stretches not asked for in kIdleFrames frames are forgotten, and the
// least recently used copies go beyond the byte budget.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace engine {

class ScaledCopies {
public:
    static constexpr int kSteadyFrames = 2;
    static constexpr uint64_t kIdleFrames = 120;
    static constexpr size_t kDefaultBudget = size_t(16) << 20;

    explicit ScaledCopies(size_t byteBudget = kDefaultBudget) : budget_(byteBudget) {}
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `source` of the streaming ARGB8888 `texture` stretched to width × height, as a texture
    // of `renderer`; null while that stretch is not steady, or when the copy cannot be made.
    SDL_Texture* get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                     int width, int height, uint64_t frame);

    // Destroys the copies; only while their renderer lives (SDL frees them with it).
    void destroyAll();
    size_t bytes() const { return bytes_; }
    size_t copies() const;

private:
    struct Key {
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        uint64_t lastFrame;
        int streak;  // frames running it was asked for
        SDL_Texture* copy = nullptr;
        bool tried = false;  // a copy that could not be made is not tried again
    };
    void forget(std::list<Entry>::iterator entry);
    void dropIdleAndOverBudget(uint64_t frame);

    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
