// ArmatureAnimation: the playhead of an armature — which animation plays, at which frame,
// how fast — and the frame events it passes.
//
// The playhead advances by dt × frameRate × speed scale. Frame indices run 0 … duration - 1;
// a looping animation restarts at 0 after its last frame, another holds its last frame and
// is complete. A frame event fires once each time the playhead reaches or passes its frame,
// in frame order, also when one step passes several. The callback may stop the animation or
// play another one: the events left in that step are then dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Armature;
class Bone;
struct ArmatureData;
struct MovementData;

class ArmatureAnimation {
public:
    // bone (null when the event names no bone of the armature), event name, the event's
    // frame index, the playhead's frame index after this step.
    using FrameEventCallback = std::function<void(Bone* bone, const std::string& eventName,
                                                  int originFrameIndex, int currentFrameIndex)>;
    // Loop argument: take the animation data's own setting.
    static constexpr int kDataLoop = -1;

    ArmatureAnimation(Armature& armature, const ArmatureData* data)
        : armature_(armature), data_(data) {}

    // Plays the animation from frame 0; loop 0 or 1 overrides the data. A wrong index or
    // name leaves the animation as it is.
    void playWithIndex(int index, int loop = kDataLoop);
    void play(const std::string& name, int loop = kDataLoop);
    // Stops at the current frame; the pose holds.
    void stop();
    void pause();
    void resume();

    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }

    int getMovementCount() const;
    // The name and index of the animation played last ("" and -1 before any).
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movementIndex_; }
    int getCurrentFrameIndex() const;
    // The fractional playhead, in frames (never behind the frame index).
    float getCurrentFrame() const;
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    bool isLooping() const { return loop_; }

    void setFrameEventCallFunc(FrameEventCallback callback) { onFrameEvent_ = std::move(callback); }

    // Advances the playhead and fires the events it passes (the armature calls it).
    void update(float dt);
    const MovementData* currentMovement() const;

private:
    // Fires the events of frames (firedThrough_, lastFrame]; false when a callback started
    // or stopped an animation.
    bool fireThrough(int lastFrame, int currentFrame);

    Armature& armature_;
    const ArmatureData* data_;
    int movementIndex_ = -1;
    double playhead_ = 0;
    int firedThrough_ = -1;
    float speedScale_ = 1;
    bool loop_ = false;
    bool playing_ = false, paused_ = false, complete_ = false;
    uint64_t generation_ = 0;  // bumped by play and stop
    FrameEventCallback onFrameEvent_;
};

}  // namespace engine
