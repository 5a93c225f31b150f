// ArmatureAnimation: playhead stepping and frame events.
#include "engine/nodes/armature_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data.h"

namespace engine {

namespace {
// Absorbs rounding when many small steps add up to a whole frame.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

int ArmatureAnimation::getMovementCount() const {
    return data_ ? static_cast<int>(data_->movements.size()) : 0;
}

const MovementData* ArmatureAnimation::currentMovement() const {
    if (!data_ || movementIndex_ < 0) return nullptr;
    return &data_->movements[movementIndex_];
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    const MovementData* movement = currentMovement();
    return movement ? movement->name : none;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    return static_cast<int>(std::floor(playhead_ + kFrameEpsilon));
}

float ArmatureAnimation::getCurrentFrame() const {
    return std::max(float(playhead_), float(getCurrentFrameIndex()));
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    if (index < 0 || index >= getMovementCount()) return;
    movementIndex_ = index;
    loop_ = loop == kDataLoop ? data_->movements[index].loop : loop != 0;
    playhead_ = 0;
    firedThrough_ = -1;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    ++generation_;
}

void ArmatureAnimation::play(const std::string& name, int loop) {
    for (int i = 0; i < getMovementCount(); ++i)
        if (data_->movements[i].name == name) return playWithIndex(i, loop);
}

void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() {
    if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() {
    paused_ = false;
}

void ArmatureAnimation::update(float dt) {
    const MovementData* movement = currentMovement();
    if (!movement || !isPlaying() || speedScale_ <= 0 || dt <= 0) return;
    int duration = movement->duration;
    // A huge step (a stall) passes at most two whole cycles.
    double total =
        playhead_ + std::min(double(dt) * data_->frameRate * speedScale_, 2.0 * duration);
    int wraps = 0;
    if (total + kFrameEpsilon >= duration && loop_) {
        wraps = static_cast<int>(std::floor((total + kFrameEpsilon) / duration));
        total = std::max(0.0, total - double(wraps) * duration);
    } else if (total + kFrameEpsilon >= duration) {
        total = duration - 1;
        complete_ = true;
        playing_ = false;
    }
    playhead_ = total;
    int current = getCurrentFrameIndex();
    for (int pass = 0; pass < wraps; ++pass) {
        if (!fireThrough(duration - 1, current)) return;
        firedThrough_ = -1;
    }
    fireThrough(current, current);
}

bool ArmatureAnimation::fireThrough(int lastFrame, int currentFrame) {
    const MovementData* movement = currentMovement();
    uint64_t generation = generation_;
    for (const FrameEventData& event : movement->events) {
        if (event.frame <= firedThrough_ || event.frame > lastFrame) continue;
        // A copy: the callback may replace itself.
        if (FrameEventCallback callback = onFrameEvent_)
            callback(armature_.getBone(event.bone), event.name, event.frame, currentFrame);
        if (generation != generation_) return false;
    }
    firedThrough_ = std::max(firedThrough_, lastFrame);
    return true;
}

}  // namespace engine
