// Armatures: loading `.ExportJson` files, bones and sizes, key-frame poses and frame events.
#include <gtest/gtest.h>

#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/armature_pose.h"
#include "node_test.h"

namespace engine {
namespace {

struct FiredEvent {
    std::string bone, name;
    int origin, current;
    bool operator==(const FiredEvent&) const = default;
};

void PrintTo(const FiredEvent& e, std::ostream* os) {
    *os << e.name << "@" << e.origin << "/" << e.current << "(" << e.bone << ")";
}

class ArmatureTest : public NodeTest {
protected:
    // The fixture "egg", registered, created, added to the scene and recording its events.
    Armature* makeEgg() {
        useFixture("egg.ExportJson");
        useEggAtlas();
        ArmatureDataManager::getInstance()->addArmatureFileInfo("egg.ExportJson");
        Armature* egg = Armature::create("egg");
        egg->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                fired.push_back({bone ? bone->getName() : "", name, origin, current});
                framesAtEvent.push_back(driver.director().getTotalFrames());
            });
        scene->addChild(egg);
        return egg;
    }
    std::vector<FiredEvent> fired;
    std::vector<uint64_t> framesAtEvent;
};

TEST_F(ArmatureTest, RegisteringLoadsBonesAnimationsAndAtlas) {
    Armature* egg = makeEgg();
    EXPECT_TRUE(SpriteFrameCache::getInstance()->getSpriteFrameByName("egg/body.png"));
    EXPECT_EQ(egg->getBoneCount(), 3u);
    ASSERT_NE(egg->getBone("eye"), nullptr);
    EXPECT_NE(egg->getBone("eye")->getDisplayFrame(), nullptr);
    EXPECT_EQ(egg->getBone("hitbox")->getDisplayFrame(), nullptr);
    ArmatureAnimation* animation = egg->getAnimation();
    EXPECT_EQ(animation->getMovementCount(), 3);
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    animation->playWithIndex(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "jump");
    EXPECT_EQ(animation->getCurrentMovementIndex(), 1);
    EXPECT_FALSE(animation->isLooping());
    EXPECT_TRUE(assets.logLines().empty());
}

TEST_F(ArmatureTest, SizeAndBoundingBoxComeFromTheBones) {
    // Body 40×60 centred on the origin; the eye (a child of the body at (25, 20)) sticks
    // out to x = 30: bones cover x -20…30, y -30…30.
    Armature* egg = makeEgg();
    EXPECT_EQ(egg->getContentSize(), Size(50, 60));
    EXPECT_EQ(egg->getBonesRect(), Rect(-20, -30, 50, 60));
    egg->setPosition(500, 700);
    egg->setScale(0.5f);
    EXPECT_EQ(egg->getBoundingBox(), Rect(490, 685, 25, 30));
    // Children stand in bone space: (0, 0) is the bones' origin, on the position.
    Node* child = Node::create();
    child->setPosition(-10, 20);
    egg->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({}), Vec2(495, 710));
}

TEST_F(ArmatureTest, KeyFramesMoveTheBones) {
    Armature* egg = makeEgg();
    egg->getAnimation()->playWithIndex(0);
    size_t body = 1, eye = 0;
    egg->getAnimation()->update(6 / 24.0f);  // frame 6: half way up to y = 10 and 90°
    EXPECT_NEAR(egg->getBoneTransform(body).ty, 5, 1e-3);
    // The eye rides on its parent: (25, 20) turned 45° clockwise around the body, lifted by 5.
    Vec2 eyeAt = egg->getBoneTransform(eye).apply({0, 0});
    EXPECT_NEAR(eyeAt.x, (25 + 20) * 0.70710678f, 1e-3);
    EXPECT_NEAR(eyeAt.y, 5 + (20 - 25) * 0.70710678f, 1e-3);

    egg->getAnimation()->playWithIndex(2);  // blink: the eye holds 255, then 0 from frame 3
    egg->getAnimation()->update(2 / 24.0f);
    EXPECT_EQ(egg->getBoneOpacity(eye), 255);
    egg->getAnimation()->update(1 / 24.0f);
    EXPECT_EQ(egg->getBoneOpacity(eye), 0);
}

TEST(BonePose, SamplesKeysWithTweenAndHold) {
    std::vector<BoneKey> keys(3);
    keys[0].frame = 4, keys[0].x = 10, keys[0].tween = true;
    keys[1].frame = 8, keys[1].x = 30, keys[1].scaleX = 3, keys[1].tween = false;
    keys[2].frame = 12, keys[2].x = 50, keys[2].opacity = 0;
    struct Case {
        float frame, x, scaleX, opacity;
    } cases[] = {
        {0, 10, 1, 255},      // before the first key: held
        {6, 20, 2, 255},      // tweened half way
        {8, 30, 3, 255},      // on a key
        {11.5f, 30, 3, 255},  // after a key without tween: held
        {12, 50, 1, 0},       // last key
        {40, 50, 1, 0},       // after it: held
    };
    for (const Case& c : cases) {
        BonePose pose = sampleBoneKeys(keys, c.frame);
        EXPECT_FLOAT_EQ(pose.x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(pose.scaleX, c.scaleX) << c.frame;
        EXPECT_FLOAT_EQ(pose.opacity, c.opacity) << c.frame;
    }
    EXPECT_EQ(sampleBoneKeys({}, 3).opacity, 255);
}

TEST_F(ArmatureTest, EventsFireInFrameOrderWhenThePlayheadReachesThem) {
    Armature* egg = makeEgg();
    egg->getAnimation()->playWithIndex(0);
    uint64_t start = driver.director().getTotalFrames();
    driver.runSeconds(1.0f);  // 24 frames at 24 per second: one whole loop and frame 0 again
    EXPECT_EQ(fired, (std::vector<FiredEvent>{
                         {"", "snd12", 5, 5}, {"body", "snd0", 12, 12}, {"body", "end1", 23, 23}}));
    // At 60 frames a second the playhead gains 0.4 frames a step: frame 5 is reached in the
    // 13th step, frame 12 in the 30th, frame 23 in the 58th.
    ASSERT_EQ(framesAtEvent.size(), 3u);
    EXPECT_EQ(framesAtEvent[0] - start, 13u);
    EXPECT_EQ(framesAtEvent[1] - start, 30u);
    EXPECT_EQ(framesAtEvent[2] - start, 58u);
    driver.runSeconds(1.0f);  // the loop fires them again
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(ArmatureTest, AtHalfSpeedEventsComeTwiceAsLate) {
    Armature* egg = makeEgg();
    egg->getAnimation()->playWithIndex(0);
    egg->getAnimation()->setSpeedScale(0.5f);
    uint64_t start = driver.director().getTotalFrames();
    driver.runSeconds(2.0f);
    ASSERT_EQ(framesAtEvent.size(), 3u);
    EXPECT_EQ(framesAtEvent[0] - start, 25u);  // 0.2 frames a step: frame 5 after 25 steps
    EXPECT_EQ(framesAtEvent[1] - start, 60u);
    EXPECT_EQ(framesAtEvent[2] - start, 115u);
    EXPECT_EQ(fired[2].name, "end1");
}

TEST_F(ArmatureTest, OneLongStepFiresEveryPassedEventInOrder) {
    Armature* egg = makeEgg();
    ArmatureAnimation* animation = egg->getAnimation();
    animation->playWithIndex(1);  // jump: events at 2, 5, 9 and 11, no loop
    animation->update(10 / 24.0f);
    EXPECT_EQ(fired, (std::vector<FiredEvent>{
                         {"eye", "e2", 2, 10}, {"eye", "e5", 5, 10}, {"eye", "e9", 9, 10}}));
    animation->update(5 / 24.0f);  // past the end: holds the last frame
    EXPECT_EQ(fired.back(), (FiredEvent{"body", "end2", 11, 11}));
    EXPECT_TRUE(animation->isComplete());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentFrameIndex(), 11);
    animation->update(1.0f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(ArmatureTest, ALoopWrappingInOneStepFiresTheEndThenTheStart) {
    Armature* egg = makeEgg();
    ArmatureAnimation* animation = egg->getAnimation();
    animation->playWithIndex(0);
    animation->update(20 / 24.0f);  // through snd12 and snd0
    fired.clear();
    animation->update(10 / 24.0f);  // 20 → 30 = frame 6 of the next loop
    EXPECT_EQ(fired, (std::vector<FiredEvent>{{"body", "end1", 23, 6}, {"", "snd12", 5, 6}}));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 6);
}

TEST_F(ArmatureTest, ACallbackMayStopAndPlayAnotherAnimation) {
    Armature* egg = makeEgg();
    ArmatureAnimation* animation = egg->getAnimation();
    std::vector<std::string> names;
    animation->setFrameEventCallFunc([&](Bone*, const std::string& name, int, int) {
        names.push_back(name);
        if (name == "e5") {
            animation->stop();
            animation->playWithIndex(2);
        }
    });
    animation->playWithIndex(1);
    animation->update(10 / 24.0f);  // e2, e5; e9 belongs to the animation that was stopped
    EXPECT_EQ(names, (std::vector<std::string>{"e2", "e5"}));
    EXPECT_EQ(animation->getCurrentMovementID(), "blink");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 0);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureTest, PauseHoldsThePlayheadAndResumeGoesOn) {
    Armature* egg = makeEgg();
    ArmatureAnimation* animation = egg->getAnimation();
    animation->playWithIndex(0);
    driver.runSeconds(0.25f);  // 6 frames
    animation->pause();
    int held = animation->getCurrentFrameIndex();
    driver.runSeconds(1.0f);
    EXPECT_EQ(animation->getCurrentFrameIndex(), held);
    EXPECT_EQ(fired.size(), 1u);  // snd12 at frame 5 only
    animation->resume();
    driver.runSeconds(0.3f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(ArmatureTest, AnUnknownNameGivesAnEmptyArmatureAndOneLine) {
    Armature* none = Armature::create("nobody");
    EXPECT_EQ(none->getContentSize(), Size());
    EXPECT_EQ(none->getAnimation()->getMovementCount(), 0);
    none->getAnimation()->playWithIndex(0);
    none->getAnimation()->update(1);
    ASSERT_EQ(assets.logLines().size(), 1u);
    EXPECT_NE(assets.logLines()[0].find("nobody"), std::string::npos);
}

TEST_F(ArmatureTest, BadFilesLogOneLineAndGiveEmptyArmatures) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not_json", "{\"bones\": ["},
        {"not_object", "[1, 2]"},
        {"bones_not_array", "{\"bones\": 3}"},
        {"unknown_parent", "{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}]}"},
        {"cycle",
         "{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\", \"parent\": "
         "\"a\"}]}"},
        {"wrong_type", "{\"bones\": [{\"name\": \"a\", \"x\": \"left\"}]}"},
        {"unknown_bone_keys", "{\"animations\": [{\"bones\": {\"ghost\": []}}]}"},
        // Frame numbers beyond any real animation, where frame arithmetic would overflow.
        {"huge_event_frame", "{\"animations\": [{\"events\": [{\"frame\": 2147483647}]}]}"},
        {"huge_duration", "{\"animations\": [{\"duration\": 1e30}]}"},
        {"negative_key_frame",
         "{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"bones\": {\"a\": "
         "[{\"frame\": -2147483648, \"tween\": true}, {\"frame\": 2147483647}]}}]}"},
        // Numbers no int or float holds: a cast of them would be undefined.
        {"huge_z", "{\"bones\": [{\"name\": \"a\", \"z\": 1e300}]}"},
        {"negative_z", "{\"bones\": [{\"name\": \"a\", \"z\": -3e9}]}"},
        {"huge_x", "{\"bones\": [{\"name\": \"a\", \"x\": 1e300}]}"},
        {"huge_key_scale",
         "{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"bones\": {\"a\": "
         "[{\"scaleX\": -1e39}]}}]}"},
        {"huge_frame_rate", "{\"frameRate\": 1e300}"},
    };
    for (const Case& c : cases) {
        assets.clearLog();
        std::string file = std::string("animations/") + c.name + ".ExportJson";
        if (c.content) assets.write(file, c.content);
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        Armature* armature = Armature::create(c.name);
        EXPECT_EQ(armature->getBoneCount(), 0u) << c.name;
        EXPECT_EQ(armature->getContentSize(), Size()) << c.name;
        ASSERT_EQ(assets.logLines().size(), 1u) << c.name;
        EXPECT_NE(assets.logLines()[0].find(file), std::string::npos) << assets.logLines()[0];
    }
}

// Bones listed children first, one chain: placing them parents first must not recurse, and
// a chain deeper than any real armature is refused.
TEST_F(ArmatureTest, ChainsListedChildrenFirstAreOrderedParentsFirstUpToAnAbsurdDepth) {
    auto chain = [](int length) {
        std::string bones;
        for (int i = length - 1; i >= 0; --i) {
            bones += "{\"name\": \"b" + std::to_string(i) + "\"";
            if (i > 0) bones += ", \"parent\": \"b" + std::to_string(i - 1) + "\"";
            bones += i > 0 ? "}, " : "}";
        }
        return "{\"bones\": [" + bones + "]}";
    };
    std::string error;
    std::optional<ArmatureData> deep = parseArmatureData(chain(100), "deep", error);
    ASSERT_TRUE(deep) << error;
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i)
        expected[i] = 99 - i;  // b0, listed last, comes first
    EXPECT_EQ(deep->parentsFirst, expected);

    EXPECT_FALSE(parseArmatureData(chain(100000), "deeper", error));
    EXPECT_EQ(error, "bones nested more than 128 deep");
}

TEST_F(ArmatureTest, ACallbackThatRemovesTheArmatureIsSafe) {
    Armature* egg = makeEgg();
    egg->getAnimation()->setFrameEventCallFunc(
        [egg](Bone*, const std::string&, int, int) { egg->removeFromParent(); });
    egg->getAnimation()->playWithIndex(0);
    driver.runSeconds(0.5f);  // ASan would catch a use after free here
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
