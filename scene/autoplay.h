// AutoplayFinger: a stand-in player for demos, tests and the balance lab. It presses the
// egg and follows it the way a person does: it sees the egg a reaction time late and aims
// where it expects the egg to be by now (where it saw it, carried on at the speed it saw),
// with a hand that eases towards that aim at a bounded speed, shakes a little and now and
// then slips. So at every turn of the egg the finger runs on along the old diagonal until
// the person has seen the turn, and that, more than any slip, is what loses its rounds. It
// also taps tutorial bonuses with a second finger, and after the explosion taps to play
// again. It acts only through touches pushed into the director's input queue, and draws
// from a generator of its own, so the round's random draws are those of an unplayed round.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "engine/core/event.h"
#include "engine/core/geometry.h"

class HelloWorld;

// How a person's hand follows the egg. The defaults are an average player's.
struct PlayerHand {
    float reaction = 0.32f;  // seconds between what the egg does and the finger's answer;
                             // its mean: it wanders up to 30% either way with attention
    float tremor = 4;        // points the hand shakes, each axis
    float slipRate = 1;      // slips, as a multiple of an average hand's; 0 never slips
    float topSpeed = 1600;   // points per second the finger can move at most

    bool operator==(const PlayerHand&) const = default;
};

// A hand that never loses the egg: it sees at once, does not shake and never slips.
inline constexpr PlayerHand kSteadyHand{0, 0, 0, 100000};

// The setting of the reaction time in seconds (default: the average hand's).
inline constexpr const char* kAutoplayReactionSetting = "TINDRA_AUTOPLAY_REACTION";
// Registers the setting (once), so that its flag is known and --help lists it.
void defineAutoplaySetting();
// The reaction time in force; a value that is not a number of seconds gives the default.
float autoplayReactionFromSettings();
// The finger's own seed: TINDRA_SEED when it is set, else 1.
uint32_t autoplaySeedFromSettings();

class AutoplayFinger {
public:
    AutoplayFinger(PlayerHand hand, uint32_t seed);

    // Looks at the running scene after a frame and queues the touches for the next one.
    void step(float dt);
    // Whether the last move it queued was thrown off by a slip.
    bool slipping() const { return slipped_; }
    // Adds a frame hook that steps one finger for the rest of the process.
    static void attachToDirector(PlayerHand hand, uint32_t seed);
    // The HelloWorld the director runs, or null (none yet, or a fade between scenes).
    static HelloWorld* runningScene();

    static constexpr int kHoldingFinger = 1, kTappingFinger = 2;

private:
    void startScene(const HelloWorld& scene);
    // True once `seconds` have passed since the first call of a pause.
    bool pausedFor(float seconds);
    void pressEgg(const HelloWorld& scene);
    void placeHandOnEgg(const HelloWorld& scene);
    void tap(engine::Vec2 at);
    void follow(const HelloWorld& scene, float dt);
    void tapHintBonus(const HelloWorld& scene);
    void afterLoss(const HelloWorld& scene);
    void startSlipIfDue(const HelloWorld& scene, float dt);
    void moveHandTowards(engine::Vec2 aim, float dt);
    // A person's reaction wanders about its mean as their attention comes and goes.
    void wanderAttention(float dt);
    // Where the person expects the egg now, from what they saw a reaction time ago.
    engine::Vec2 expectedEggPosition() const;
    engine::Vec2 eggPositionAt(float time) const;
    float recentEggSpeed() const;
    float uniform(float low, float high);
    void push(int id, engine::TouchPhase phase, engine::Vec2 at);

    struct Sample {
        float time;
        engine::Vec2 position;
    };

    PlayerHand hand_;
    std::mt19937 generator_;
    std::deque<Sample> history_;         // the egg's positions, oldest first
    const HelloWorld* scene_ = nullptr;  // the scene the state below belongs to
    float now_ = 0;
    std::optional<float> actAt_;  // the end of a person's pause before a press or a tap
    bool holding_ = false;
    bool restartTapped_ = false;
    std::optional<engine::Vec2> tapToLift_;  // the tapping finger, lifted one frame later
    engine::Vec2 handAt_;                    // where the hand is, before its shake and slips
    engine::Vec2 finger_;                    // where it last touched
    float reaction_ = 0;                     // in force now
    float reactionAim_ = 0;
    float nextAttention_ = 0;
    engine::Vec2 slip_;
    float slipLeft_ = 0;
    bool slipped_ = false;
};
