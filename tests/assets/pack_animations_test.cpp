// The egg armatures and the magnet effect, played by the engine: three idle animations
// per egg, each ending on its "end" event, sound events only "snd0" to "snd5".
#include <gtest/gtest.h>

#include <regex>

#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_animation.h"
#include "engine/nodes/armature_data_manager.h"
#include "scene/static_tables.h"
#include "tests/assets/pack_fixture.h"

namespace tindra_test {
namespace {

struct Played {
    std::vector<std::string> events;
    bool endedOnLastFrame = false;
};

// Plays animation `index` from frame 0 at 24 frames per second until its end event.
Played playToEnd(engine::Armature& armature, int index) {
    Played p;
    engine::ArmatureAnimation* anim = armature.getAnimation();
    int duration = 0;
    anim->setFrameEventCallFunc([&](engine::Bone*, const std::string& name, int origin, int) {
        p.events.push_back(name);
        if (name.rfind("end", 0) == 0) p.endedOnLastFrame = origin == duration - 1;
    });
    anim->playWithIndex(index);
    duration = anim->currentMovement()->duration;
    for (int step = 0; step < duration + 2; ++step) {
        anim->update(1 / 24.0f);
        if (!p.events.empty() && p.events.back().rfind("end", 0) == 0) break;
    }
    return p;
}

// Registers "animations/<name>.ExportJson" as the scene does and builds its armature.
engine::Armature* registeredArmature(const std::string& name) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animations/" + name +
                                                                    ".ExportJson");
    return engine::Armature::create(name);
}

TEST_F(AssetPack, EveryEggHasThreeIdleAnimationsEndingOnTheirEndEvent) {
    const std::regex sound("snd[0-5]");
    for (std::string egg : animations) {
        SCOPED_TRACE(egg);
        engine::RefPtr<engine::Armature> armature = registeredArmature(egg);
        ASSERT_TRUE(armature);
        ASSERT_EQ(armature->getAnimation()->getMovementCount(), 3);
        for (int index = 0; index < 3; ++index) {
            Played p = playToEnd(*armature, index);
            ASSERT_FALSE(p.events.empty()) << "animation " << index;
            EXPECT_EQ(p.events.back(), "end" + std::to_string(index + 1)) << "animation " << index;
            EXPECT_TRUE(p.endedOnLastFrame) << "animation " << index;
            for (size_t i = 0; i + 1 < p.events.size(); ++i)
                EXPECT_TRUE(std::regex_match(p.events[i], sound)) << p.events[i];
        }
    }
}

TEST_F(AssetPack, EggBonesShowTheirFramesAndTheEyesStartOpen) {
    for (std::string egg : animations) {
        SCOPED_TRACE(egg);
        engine::RefPtr<engine::Armature> armature = registeredArmature(egg);
        ASSERT_TRUE(armature);
        for (const char* bone : {"body", "eyes", "pupils", "lids"}) {
            ASSERT_TRUE(armature->getBone(bone)) << bone;
            EXPECT_TRUE(armature->getBone(bone)->getDisplayFrame()) << bone;
        }
        // The closed lids are keyed hidden at the start of every animation.
        auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(egg);
        size_t lids = static_cast<size_t>(data->boneIndex("lids"));
        for (int index = 0; index < 3; ++index) {
            armature->getAnimation()->playWithIndex(index);
            armature->getAnimation()->update(0);
            EXPECT_EQ(armature->getBoneOpacity(lids), 0) << "animation " << index;
        }
    }
}

TEST_F(AssetPack, TheMagnetEffectLoops) {
    engine::RefPtr<engine::Armature> effect = registeredArmature("magnet_effect");
    ASSERT_TRUE(effect);
    ASSERT_GE(effect->getAnimation()->getMovementCount(), 1);
    effect->getAnimation()->playWithIndex(0);
    for (int step = 0; step < 200; ++step)
        effect->getAnimation()->update(1 / 24.0f);
    EXPECT_TRUE(effect->getAnimation()->isPlaying());
    EXPECT_GT(effect->getContentSize().width, 0);
}

}  // namespace
}  // namespace tindra_test
