// Actions: end values, frame counts, composites over thousands of frames, eases, tags, and
// actions that stop or remove their node from inside a step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/action_ease.h"
#include "engine/core/action_instant.h"
#include "engine/core/easing.h"
#include "engine_test.h"

namespace engine {
namespace {

// Runs actions on a node in a live scene, one frame at a time, and compares the node with values
// worked out from the elapsed time. Most of the time is stepped by the driver at 60 frames per
// second; where the frame time itself matters, a test calls the director's main loop with its own
// step. The helper counts frames until the node is idle, which turns a duration into an exact
// frame number. Later tests cover tags, cloning, nodes outside the scene and actions that end
// their own node.
class Actions : public test::SceneTest {
protected:
    // Frames until the node has no action left; -1 if that takes over `limit` frames.
    int framesUntilIdle(int limit = 100000) {
        // Counting starts at 1, so an action that finishes in its first step gives 1.
        for (int frame = 1; frame <= limit; ++frame) {
            driver_.runFrames(1);
            if (node_->getNumberOfRunningActions() == 0) return frame;
        }
        return -1;
    }
};

TEST_F(Actions, IntervalActionsEndExactlyOnTheirLastFrame) {
    struct Case {
        const char* name;
        // Each case builds its action just before it runs: the autorelease pool is drained every
        // frame, so one made up front would not last until a later case.
        std::function<Action*()> make;
        std::function<void(Node&)> check;
    } cases[] = {
        {"MoveTo",
         [] {
             // These values are not exact in binary, and the check is for equality, so the last
             // step has to land on the target itself and not on a sum of small steps.
             return MoveTo::create(0.5f, {0.3f, -7.1f});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.3f, -7.1f)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {10, -20});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(11, -18)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.7f, 1.3f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.7f);
             EXPECT_EQ(n.getScaleY(), 1.3f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3); },
         [](Node& n) { EXPECT_EQ(n.getScale(), 6.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 77); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn",
         [] {
             // The node starts at opacity 200, so a zero-length fade first drops it to 0. It takes
             // no time, and the total stays at 30 frames.
             return Sequence::create({FadeTo::create(0, 0), FadeIn::create(0.5f)});
         },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, -270); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), -225.0f); }},
        {"elastic MoveTo",
         [] {
             // The elastic curve swings past its target on the way, yet must finish exactly on it.
             return EaseElasticOut::create(MoveTo::create(0.5f, {5, 5}), 0.7f);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5, 5)); }},
        {"eased Sequence",
         [] {
             // The ease bends the time of the whole sequence, not of each move. Both moves still
             // complete: (1, 2) + (4, 0) + (0, 4) = (5, 6).
             return EaseSineOut::create(
                 Sequence::create({MoveBy::create(0.25f, {4, 0}), MoveBy::create(0.25f, {0, 4})}));
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5, 6)); }},
        {"Spawn",
         [] {
             // The move is over after 0.25 s and its result must hold while the scale runs on; the
             // longer action sets the length of the spawn.
             return Spawn::create({MoveBy::create(0.25f, {1, 1}), ScaleTo::create(0.5f, 4)});
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(2, 3));
             EXPECT_EQ(n.getScale(), 4.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same uneven state, so relative actions show their base:
        // position (1, 2) + (10, -20) gives (11, -18), scale 2 * 3 gives 6, and rotation 45 - 270
        // gives -225, which is not wrapped to a positive angle.
        node_->setPosition({1, 2});
        node_->setScale(2);
        node_->setOpacity(200);
        node_->setRotation(45);
        node_->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(), 30);  // 0.5 s at 60 frames per second
        c.check(*node_);
    }
}

TEST_F(Actions, EasedProgressFollowsTheCurve) {
    node_->runAction(EaseElasticOut::create(MoveBy::create(1.0f, {100, 0}), 0.5f));
    // 12 frames are 0.2 s of a 1 s action, so the curve is read at 0.2.
    driver_.runFrames(12);
    EXPECT_NEAR(node_->getPositionX(), 100 * easing::elasticOut(0.2f, 0.5f), 1e-3);
    // The first move is only a fifth done; it must be stopped and the node put back, or it would
    // go on pushing the node during the second half.
    node_->stopAllActions();
    node_->setPosition({0, 0});
    node_->runAction(EaseSineOut::create(MoveTo::create(1.0f, {0, 50})));
    driver_.runFrames(30);
    EXPECT_NEAR(node_->getPositionY(), 50 * easing::sineOut(0.5f), 1e-3);
}

TEST_F(Actions, RepeatForeverOfASequenceDoesNotDriftOverThousandsOfFrames) {
    // A function, because the seesaw is run twice and each run needs its own action.
    auto seesaw = [] {
        return RepeatForever::create(
            Sequence::create({MoveTo::create(0.25f, {100, 0}), MoveTo::create(0.25f, {0, 0})}));
    };
    node_->runAction(seesaw());
    // At 60 frames per second the node stays where the clock (the sum of the frame times)
    // says: each leg's left-over time moves on into the next one.
    const double dt = driver_.dt();
    for (int frame = 1; frame <= 6000; ++frame) {
        driver_.runFrames(1);
        // One round lasts 0.5 s, 0.25 s out and 0.25 s back at 400 points a second. Frame 20 is at
        // 0.333 s, 0.083 s into the way back: 100 - 33.3 = 66.7.
        double phase = std::fmod(frame * dt, 0.5);
        double expected = phase < 0.25 ? 400 * phase : 100 - 400 * (phase - 0.25);
        ASSERT_NEAR(node_->getPositionX(), expected, 1e-3) << frame;
    }
    // At a frame time that is exact in binary the legs end exactly on the frame.
    node_->stopAllActions();
    node_->setPosition({0, 0});
    node_->runAction(seesaw());
    // 0.25 s is exactly 16 frames of 1/64 s, so frame 16 of each 32 must be at 100 and frame 32 at
    // 0, with no tolerance.
    for (int frame = 1; frame <= 6400; ++frame) {
        director().mainLoop(1.0f / 64);
        // -1 marks the frames between leg ends, which are not compared.
        float expected = frame % 32 == 0 ? 0.0f : frame % 32 == 16 ? 100.0f : -1.0f;
        if (expected >= 0) {
            ASSERT_EQ(node_->getPositionX(), expected) << frame;
        }
    }
}

TEST_F(Actions, LongRepeatEndsOnTimeWithExactValues) {
    int calls = 0;
    // 0.1 + 0.05 + 0.1 s a round, 400 rounds: 100 s, 6000 frames at 60 per second.
    node_->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {3, 0}), CallFunc::create([&calls] { ++calls; }),
                          DelayTime::create(0.05f), MoveBy::create(0.1f, {-3, 0})}),
        400));
    // A round is 15 frames, but 0.1 and 0.05 are not exact in binary. Losing or gaining a single
    // frame anywhere in the 400 rounds would change this count.
    EXPECT_EQ(framesUntilIdle(), 6000);
    EXPECT_EQ(calls, 400);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
}

TEST_F(Actions, LeftOverTimeCarriesIntoTheNextAction) {
    // 0.25 s legs at dt 0.1: the second leg starts 0.05 s into the third frame.
    node_->runAction(
        Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 10})}));
    director().mainLoop(0.1f);
    director().mainLoop(0.1f);
    director().mainLoop(0.1f);
    // After 0.3 s the first leg is complete and the second has had 0.05 of its 0.25 s: a fifth of
    // 10 points is 2. If the left-over were dropped, y would still be 0.
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-5);
    EXPECT_NEAR(node_->getPositionY(), 2, 1e-4);
    // This brings the total to 0.5 s, the exact end of both legs.
    director().mainLoop(0.2f);
    EXPECT_EQ(node_->getPosition(), Vec2(10, 10));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbacksOfASequenceRunOnTheirFrameInOrder) {
    std::vector<std::pair<int, char>> calls;
    // The callbacks hold this variable by reference and the loop below counts with it, so each one
    // records the frame it runs in.
    int frame = 0;
    node_->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                           calls.push_back({frame, 'a'});
                                       }),
                                       CallFunc::create([&] {
                                           calls.push_back({frame, 'b'});
                                       }),
                                       DelayTime::create(0.1f), CallFunc::create([&] {
                                           calls.push_back({frame, 'c'});
                                       })}));
    for (frame = 1; frame <= 20; ++frame)
        driver_.runFrames(1);
    // 0.1 s is 6 frames. Both callbacks after the first delay run in frame 6, in their order in
    // the sequence, and the second delay ends in frame 12.
    EXPECT_EQ(calls, (std::vector<std::pair<int, char>>{{6, 'a'}, {6, 'b'}, {12, 'c'}}));
}

TEST_F(Actions, ParallelMovesAddUpAndAZeroMoveWaitsWithoutHoldingTheNode) {
    node_->setPosition({0, 0});
    // Both moves act on the same node, so each has to add its own change to the current position;
    // writing start plus progress would let one wipe out the other.
    node_->runAction(MoveBy::create(0.5f, {100, 0}));
    node_->runAction(MoveBy::create(0.5f, {0, 60}));
    driver_.runFrames(30);
    EXPECT_NEAR(node_->getPositionX(), 100, 1e-4);
    EXPECT_NEAR(node_->getPositionY(), 60, 1e-4);
    // A move by (0, 0) is a wait: the game keeps moving the node meanwhile.
    node_->setPosition({100, 60});
    node_->runAction(MoveBy::create(1.0f, {0, 0}));
    for (int i = 0; i < 10; ++i) {
        // Ten pushes of 1 point take x from 100 to 110. A zero move that wrote back its starting
        // position would undo them.
        node_->setPosition(node_->getPosition() + Vec2(1, 0));
        driver_.runFrames(1);
    }
    EXPECT_EQ(node_->getPosition(), Vec2(110, 60));
}

TEST_F(Actions, DelayedInstantMovesTrailTheNode) {
    // A new "wait, then jump to where the leader is now" every frame: the follower trails
    // the leader by the delay.
    Node* leader = Node::create();
    scene_->addChild(leader);
    leader->runAction(MoveBy::create(2.0f, {120, 0}));
    for (int frame = 1; frame <= 60; ++frame) {
        driver_.runFrames(1);
        // The leader's position is read now, while the sequence is built, so the follower reaches
        // that old place 0.25 s later.
        node_->runAction(
            Sequence::create({DelayTime::create(0.25f), MoveTo::create(0, leader->getPosition())}));
    }
    EXPECT_NEAR(leader->getPositionX(), 60, 1e-3);
    // The leader covers 60 points a second and 0.25 s is 15 frames, so in frame 60 the follower
    // takes the position from frame 45, x = 45.
    EXPECT_NEAR(node_->getPositionX(), 60 - 0.25f * 60, 1e-3);
    // The sequences queued after frames 46 to 60 are still waiting; older ones have finished and
    // been removed.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 15u);
}

TEST_F(Actions, TagsFindAndStopActions) {
    // The tag 140 is used twice to tell stopping one action by tag from stopping all of them.
    for (int tag : {140, 140, 600}) {
        Action* action = node_->runAction(DelayTime::create(10));
        action->setTag(tag);
    }
    EXPECT_EQ(node_->getNumberOfRunningActionsByTag(140), 2u);
    ASSERT_NE(node_->getActionByTag(600), nullptr);
    EXPECT_EQ(node_->getActionByTag(601), nullptr);
    node_->stopActionByTag(140);
    EXPECT_EQ(node_->getNumberOfRunningActionsByTag(140), 1u);
    node_->stopAllActionsByTag(140);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopAction(node_->getActionByTag(600));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ACallbackMayStopEverythingOrRemoveTheNode) {
    node_->setPosition({0, 0});
    // The callback stops the very sequence that is calling it, so the running action has to
    // survive until its step returns; the second move must never begin.
    node_->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}),
                                       CallFunc::create([this] { node_->stopAllActions(); }),
                                       MoveBy::create(0.1f, {10, 0})}));
    node_->runAction(MoveBy::create(1.0f, {0, 10}));
    driver_.runFrames(30);
    // The callback ran in frame 6, before the parallel move's sixth step.
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-4);
    // Actions step in the order they were added. The stop in frame 6 comes before this move's
    // sixth step, which leaves 5 steps of 10 / 60, about 0.83.
    EXPECT_NEAR(node_->getPositionY(), 10 * 5 / 60.0, 1e-4);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // Removed mid-step with nothing else holding it: the node dies inside its own action.
    Node* doomed = Node::create();
    scene_->addChild(doomed);
    // RemoveSelf runs in frame 3. The pool has let go of the node by then, so the scene's
    // reference is the last one, and the action manager must cope with both actions losing their
    // node.
    doomed->runAction(Sequence::create(
        {DelayTime::create(0.05f), RemoveSelf::create(), MoveBy::create(1, {5, 5})}));
    doomed->runAction(MoveBy::create(1, {5, 5}));
    driver_.runFrames(10);
    // Only node_ is left in the scene, and the manager's own count shows that neither action of
    // the removed node stayed behind.
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ANodeOutsideTheRunningSceneWaitsUntilItEnters) {
    // The RefPtr keeps the node alive while it has no parent, since the pool is drained each
    // frame.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, {30, 0}));
    driver_.runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene_->addChild(loose);
    driver_.runFrames(30);
    // The full 30 points after 30 frames in the scene show that the time spent outside was not
    // counted.
    EXPECT_EQ(loose->getPositionX(), 30);
    loose->runAction(MoveBy::create(0.5f, {30, 0}));
    loose->pause();
    driver_.runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 30);
    loose->resume();
    driver_.runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 60);
}

TEST_F(Actions, ClonesRunLikeTheOriginal) {
    RefPtr<Action> original =
        Sequence::create({EaseElasticIn::create(ScaleTo::create(0.2f, 0.5f), 0.5f),
                          FadeTo::create(0.1f, 9), Repeat::create(RotateBy::create(0.1f, 10), 3)});
    // Only the copy runs; the RefPtr keeps the original for the check at the end.
    node_->runAction(original->clone());
    // 0.2 + 0.1 + 3 * 0.1 s = 0.6 s, which is 36 frames.
    EXPECT_EQ(framesUntilIdle(), 36);
    EXPECT_EQ(node_->getScale(), 0.5f);
    EXPECT_EQ(node_->getOpacity(), 9);
    EXPECT_NEAR(node_->getRotation(), 30, 1e-4);
    EXPECT_EQ(original->getTarget(), nullptr);  // the original never ran
}

}  // namespace
}  // namespace engine
