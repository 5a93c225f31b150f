// Every sprite frame, picture and particle file the scene asks for resolves through the
// engine's loaders, with the sizes the layout relies on.
#include <gtest/gtest.h>

#include "engine/media/image_header.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture2d.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/particle_system.h"
#include "scene/static_tables.h"
#include "tests/assets/pack_fixture.h"

namespace tindra_test {
namespace {

engine::Size frameSize(const std::string& name) {
    engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? f->getOriginalSize() : engine::Size();
}

const char* const kSceneFrames[] = {"back.png",
                                    "bb.png",
                                    "beams.png",
                                    "cc.png",
                                    "coin.png",
                                    "crown.png",
                                    "crown_big.png",
                                    "cup.png",
                                    "egg_icon.png",
                                    "gift.png",
                                    "gift_d.png",
                                    "hand1.png",
                                    "hand_spot.png",
                                    "help.png",
                                    "item.png",
                                    "like.png",
                                    "lock.png",
                                    "magnet.png",
                                    "music_off.png",
                                    "music_on.png",
                                    "restart.png",
                                    "selection.png",
                                    "sfx_off.png",
                                    "sfx_on.png",
                                    "share_android.png",
                                    "shop.png",
                                    "slice_shop.png",
                                    "sliderThumb.png",
                                    "slow.png",
                                    "snow_down.png",
                                    "snow_up.png",
                                    "tab_l.png",
                                    "time.png",
                                    "video.png",
                                    "whiteBarProgress_shadow.png",
                                    "whiteBarTrack_shadow.png"};

TEST_F(AssetPack, EveryFrameTheSceneUsesIsInTheGameAtlases) {
    loadGameAtlases();
    std::vector<std::string> names(std::begin(kSceneFrames), std::end(kSceneFrames));
    for (std::string egg : animations)
        names.push_back("iaps/" + egg + ".png");
    for (const std::string& name : names) {
        engine::Size s = frameSize(name);
        EXPECT_GT(s.width, 0) << name;
        EXPECT_GT(s.height, 0) << name;
    }
}

TEST_F(AssetPack, AtlasTexturesFitAndTheBackgroundCoversTheDesignArea) {
    for (const char* texture : {"atlas_full_0.png", "atlas_full_1.png", "atlas_full_2.png"}) {
        auto size = engine::readImageSize(path(texture));
        ASSERT_TRUE(size) << texture;
        EXPECT_LE(size->width, 2048) << texture;
        EXPECT_LE(size->height, 2048) << texture;
    }
    // Drawn at scale 1 up to a visible height of 2048, on design widths up to 1536.
    engine::Texture2D* background = engine::TextureCache::getInstance()->addImage("background.png");
    ASSERT_TRUE(background);
    EXPECT_GE(background->getPixelsWide(), 1536);
    EXPECT_GE(background->getPixelsHigh(), 2048);
}

TEST_F(AssetPack, SizesTheLayoutReliesOn) {
    loadGameAtlases();
    // Every egg is played inside the hit box of this frame; shop icons share its size.
    engine::Size box = frameSize("iaps/blue_cyclops.png");
    EXPECT_EQ(box, engine::Size(260, 320));
    for (std::string egg : animations)
        EXPECT_EQ(frameSize("iaps/" + egg + ".png"), box) << egg;

    // A shop cell is 420 × 500; its card holds the egg picture or the lock.
    engine::Size item = frameSize("item.png");
    EXPECT_LE(item.width, 420);
    EXPECT_LE(item.height, 500);
    EXPECT_LE(box.width, item.width);
    EXPECT_LE(box.height, item.height);
    EXPECT_LE(frameSize("lock.png").height, item.height * 0.85f - 35);  // clear of the price

    // The three bottom buttons, 40 points from the edges, do not overlap on the narrowest
    // design width.
    const float narrowest = 1125;
    float cup = frameSize("cup.png").width, gift = frameSize("gift.png").width;
    EXPECT_LT(cup + 40, narrowest / 2 - gift / 2);

    // Nine-slice caps: the panel's (53, 38, 1, 1) and the tab's (52, 0, 1, 1) lie inside.
    EXPECT_GT(frameSize("slice_shop.png").width, 54);
    EXPECT_GT(frameSize("slice_shop.png").height, 39);
    EXPECT_GT(frameSize("tab_l.png").width, 53);

    // The video button carries "+60" from its middle and a half-size coin at 0.85 × width.
    engine::Size video = frameSize("video.png");
    EXPECT_LE(video.width * 0.85f + frameSize("coin.png").width * 0.25f, video.width);
}

TEST_F(AssetPack, EveryParticleFileLoadsWithATextureOfTheAtlases) {
    loadGameAtlases();
    std::vector<std::string> files{"animations/coins.plist", "animations/slow.plist",
                                   "animations/magnet.plist"};
    for (std::string egg : animations)
        for (int i = 0; i < 4; ++i)
            files.push_back("animations/" + egg + "_exp" + std::to_string(i) + ".plist");
    for (const std::string& file : files) {
        engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(file);
        ASSERT_TRUE(system) << file;
        const engine::ParticleConfig& c = system->getConfig();
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.texture))
            << file << " uses " << c.texture;
        // One-shot bursts: the scene starts them once and removes them when finished.
        EXPECT_GT(c.duration, 0) << file;
        EXPECT_GT(c.maxParticles, 0) << file;
    }
}

}  // namespace
}  // namespace tindra_test
