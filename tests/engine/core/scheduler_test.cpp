// Scheduler: the order of a frame's work, keyed one-shots, repeats, and changes made from
// inside a step.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/action_instant.h"
#include "engine_test.h"

namespace engine {
namespace {

class Scheduling : public test::SceneTest {};

TEST_F(Scheduling, AFrameRunsActionsThenUpdatesThenTimersEachInSchedulingOrder) {
    auto* second = test::Logged<Node>::create("b", calls_);
    auto* first = test::Logged<Node>::create("a", calls_);
    scene_->addChild(second);
    scene_->addChild(first);
    first->scheduleUpdate();
    second->scheduleUpdate();
    node_->scheduleOnce([this](float) { calls_.push_back("timer 1"); }, 0, "one");
    node_->schedule([this](float) { calls_.push_back("timer 2"); }, 0, "two");
    node_->runAction(CallFunc::create([this] { calls_.push_back("action"); }));
    calls_.clear();
    driver_.runFrames(1);
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"action", "a update", "b update", "timer 1", "timer 2"}));
}

TEST_F(Scheduling, OneShotRunsOnceAfterItsDelayWithTheElapsedTime) {
    float received = 0;
    int runs = 0;
    node_->scheduleOnce(
        [&](float dt) {
            ++runs;
            received = dt;
        },
        0.5f, "gg_sound");
    driver_.runFrames(29);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(node_->isScheduled("gg_sound"));
    driver_.runFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(received, 0.5f, 1e-5);
    EXPECT_FALSE(node_->isScheduled("gg_sound"));
    driver_.runFrames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(Scheduling, ReschedulingAKeyReplacesThePendingCall) {
    node_->scheduleOnce([this](float) { calls_.push_back("old"); }, 0.5f, "hand");
    driver_.runFrames(20);
    node_->scheduleOnce([this](float) { calls_.push_back("new"); }, 0.5f, "hand");
    driver_.runFrames(29);
    EXPECT_TRUE(calls_.empty());
    driver_.runFrames(1);
    EXPECT_EQ(calls_, std::vector<std::string>{"new"});
}

TEST_F(Scheduling, RepeatingTimerKeepsItsBeatWithoutDrift) {
    int runs = 0;
    node_->schedule([&](float) { ++runs; }, 0.25f, "beat");
    driver_.runFrames(6000);  // 100 s
    EXPECT_EQ(runs, 400);
    node_->unschedule("beat");
    driver_.runFrames(60);
    EXPECT_EQ(runs, 400);
}

TEST_F(Scheduling, ChangesFromInsideAStepTakeEffectAsPromised) {
    // Scheduled during a step: first runs next frame. Unscheduled during a step: never again.
    bool once = true;
    node_->schedule(
        [this, &once](float) {
            calls_.push_back("first");
            node_->unschedule("victim");
            if (std::exchange(once, false)) {
                node_->scheduleOnce([this](float) { calls_.push_back("late"); }, 0, "late");
            }
        },
        0, "first");
    node_->schedule([this](float) { calls_.push_back("victim"); }, 0, "victim");
    node_->schedule(
        [this](float) {
            calls_.push_back("self");
            node_->unschedule("self");
        },
        0, "self");
    driver_.runFrames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "self"}));
    calls_.clear();
    driver_.runFrames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Scheduling, ACallbackMayRescheduleItsOwnKey) {
    int runs = 0;
    std::function<void(float)> again = [&](float) {
        if (++runs < 3) node_->scheduleOnce(again, 0.1f, "again");
    };
    node_->scheduleOnce(again, 0.1f, "again");
    driver_.runFrames(18);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(node_->isScheduled("again"));
}

TEST_F(Scheduling, PausedAndDetachedNodesWait) {
    int ticks = 0;
    node_->schedule([&](float) { ++ticks; }, 0, "tick");
    node_->pause();
    driver_.runFrames(5);
    EXPECT_EQ(ticks, 0);
    node_->resume();
    driver_.runFrames(5);
    EXPECT_EQ(ticks, 5);
    RefPtr<Node> kept = node_;
    node_->removeFromParentAndCleanup(false);  // keeps its callbacks, but waits off screen
    driver_.runFrames(5);
    EXPECT_EQ(ticks, 5);
    scene_->addChild(node_);
    driver_.runFrames(5);
    EXPECT_EQ(ticks, 10);
    node_->removeFromParent();  // with cleanup: gone for good
    scene_->addChild(node_);
    driver_.runFrames(5);
    EXPECT_EQ(ticks, 10);
}

TEST_F(Scheduling, ADestroyedNodeTakesItsTimersAlong) {
    int ticks = 0;
    Node* doomed = Node::create();
    scene_->addChild(doomed);
    AutoreleasePool::current().clear();  // the scene holds the only reference
    doomed->schedule([&](float) { ++ticks; }, 0, "tick");
    doomed->schedule(
        [doomed](float) {
            if (doomed->getParent()) doomed->removeFromParent();  // destroys it mid-step
        },
        0, "remove");
    driver_.runFrames(3);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace engine
