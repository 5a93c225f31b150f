// FrameTimer: frames per second and the time the game's own work took per frame, over a
// window of frames that each report starts afresh.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine::web {

class FrameTimer {
public:
    struct Summary {
        double framesPerSecond = 0;
        double meanWorkSeconds = 0;
        double worstWorkSeconds = 0;
    };

    // `start`: when the frame began; `work`: how long the game took for it (seconds).
    void frameDone(double start, double work) {
        if (windowStart_ < 0) windowStart_ = start;
        ++frames_;
        totalWork_ += work;
        worstWork_ = std::max(worstWork_, work);
    }

    double elapsed(double now) const { return windowStart_ < 0 ? 0 : now - windowStart_; }

    // The window so far; the next one starts at `now`.
    Summary take(double now) {
        Summary summary;
        double span = elapsed(now);
        if (frames_ > 0 && span > 0) {
            // Frames that began in the window, over the time they span.
            summary.framesPerSecond = double(frames_ - 1) / span;
            summary.meanWorkSeconds = totalWork_ / double(frames_);
            summary.worstWorkSeconds = worstWork_;
        }
        frames_ = 0;
        totalWork_ = worstWork_ = 0;
        windowStart_ = -1;
        return summary;
    }

private:
    uint64_t frames_ = 0;
    double totalWork_ = 0, worstWork_ = 0;
    double windowStart_ = -1;
};

}  // namespace engine::web
