// AutoplayFinger: a stand-in player for demos, tests and the balance report. It presses the
// egg, follows it the way a person does — a little behind, with a small tremor and now and
// then a slip that grows likelier as the egg speeds up — taps tutorial bonuses with a
// second finger, and after the explosion taps to play again. It acts only through touches
// pushed into the director's input queue, and draws from a generator of its own, so the
// round's random draws are those of an unplayed round.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

class HelloWorld;

struct AutoplaySettings {
    float lag = 0.15f;  // seconds the finger trails the egg
    bool slips = true;  // occasional slips that may lose the round
    uint32_t seed = 1;
    float tremor = 6;    // points the hand shakes, each axis
    float slipRate = 1;  // how often it slips, as a multiple of an average hand's rate
};

// The setting of the lag in seconds (default 0.15).
inline constexpr const char* kAutoplayLagSetting = "TINDRA_AUTOPLAY_LAG";
// Registers the setting (once), so that its flag is known and --help lists it.
void defineAutoplaySetting();
// The lag in force; a value that is not a number of seconds gives the default.
float autoplayLagFromSettings();
// The finger's own seed: TINDRA_SEED when it is set, else 1.
uint32_t autoplaySeedFromSettings();

class AutoplayFinger {
public:
    explicit AutoplayFinger(AutoplaySettings settings);

    // Looks at the running scene after a frame and queues the touches for the next one.
    void step(float dt);
    // Whether the last move it queued was thrown off by a slip.
    bool slipping() const { return slipped_; }
    // Adds a frame hook that steps one finger for the rest of the process.
    static void attachToDirector(AutoplaySettings settings);
    // The HelloWorld the director runs, or null (none yet, or a fade between scenes).
    static HelloWorld* runningScene();

    static constexpr int kHoldingFinger = 1, kTappingFinger = 2;

private:
    void startScene(const HelloWorld& scene);
    // True once `seconds` have passed since the first call of a pause.
    bool pausedFor(float seconds);
    void pressEgg(const HelloWorld& scene);
    void tap(engine::Vec2 at);
    void follow(const HelloWorld& scene, float dt);
    void tapHintBonus(const HelloWorld& scene);
    void afterLoss(const HelloWorld& scene);
    void startSlipIfDue(const HelloWorld& scene, float dt);
    engine::Vec2 laggedEggPosition() const;
    float recentEggSpeed() const;
    float uniform(float low, float high);
    void push(int id, engine::TouchPhase phase, engine::Vec2 at);

    struct Sample {
        float time;
        engine::Vec2 position;
    };

    AutoplaySettings settings_;
    std::mt19937 generator_;
    std::deque<Sample> history_;
    const HelloWorld* scene_ = nullptr;  // the scene the state below belongs to
    float now_ = 0;
    std::optional<float> actAt_;  // the end of a person's pause before a press or a tap
    bool holding_ = false;
    bool restartTapped_ = false;
    std::optional<engine::Vec2> tapToLift_;  // the tapping finger, lifted one frame later
    engine::Vec2 finger_;
    engine::Vec2 slip_;
    float slipLeft_ = 0;
    bool slipped_ = false;
};
