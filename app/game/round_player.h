// RoundPlayer: plays single rounds of the real game headless, each in a newly built scene
// from its own seed, so that a round's outcome depends on its setup alone and never on what
// the process played before. Rounds are played by the autoplay finger through the input
// queue; nothing is drawn or heard, and the save file lives in a scratch folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/game/scratch_folder.h"
#include "engine/core/geometry.h"
#include "scene/autoplay.h"

class GameApp;
namespace kit {
class RecordingKit;
class RecordingActivity;
}  // namespace kit
namespace engine {
class SilentAudioEngine;
}

// Why a round ended.
enum class LossCause : uint8_t {
    Slip,    // the finger was thrown off by a slip
    Outrun,  // the egg got away from a steady finger: a turn seen too late, or its pace
    Cap,     // the round reached the cap and the finger was lifted
};

struct RoundSetup {
    // Tuning values by their row of the developer panel; the others keep their defaults.
    std::vector<std::pair<int, float>> tuning;
    PlayerHand hand;    // of the autoplay finger, which draws from a seed of its own
    uint32_t seed = 1;  // the game's random draws
};

struct RoundResult {
    float survival = 0;  // seconds
    int coins = 0;       // earned, also by the falling egg
    int bonuses = 0;     // taken
    LossCause cause = LossCause::Outrun;
    uint64_t frames = 0;  // played, the fall and the explosion included
};

struct RoundPlayerOptions {
    engine::Size frameSize{562, 1000};
    float roundCap = 600;  // seconds; a round this long is ended by lifting the finger
};

// The seed of round `index` of a run seeded with `base`. Every setting and finger plays
// round i from the same seed, so that their differences are theirs and not luck's.
uint32_t roundSeed(uint32_t base, uint64_t index);

class RoundPlayer {
public:
    // Starts the game through its own start-up in a fresh director. No other application
    // object may exist while a RoundPlayer does.
    explicit RoundPlayer(const RoundPlayerOptions& options);
    ~RoundPlayer();

    // False when the game could not start (no scratch folder, no scene: one line logged).
    bool ready() const { return ready_; }
    // Nothing when the round's scene could not be built.
    std::optional<RoundResult> play(const RoundSetup& setup);

private:
    RoundPlayerOptions options_;
    ScratchFolder folder_;
    std::unique_ptr<GameApp> app_;
    kit::RecordingKit* kit_ = nullptr;
    kit::RecordingActivity* activity_ = nullptr;
    engine::SilentAudioEngine* audio_ = nullptr;
    bool ready_ = false;
};
