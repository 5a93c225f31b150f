// What the scene loads when it is built, timed: the three atlases and the background with
// their pictures decoded (as the SDL renderer does on first draw), the egg's armature and
// the magnet effect with their atlases, every particle file of the egg and the bonus pools,
// and every preloaded sound with the music. Goal: under 150 ms.
//   SDL_AUDIODRIVER=dummy build/bench/bench/asset_load/bench_asset_load
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl_audio_engine.h"
#include "engine/core/file_utils.h"
#include "engine/core/ref.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_system.h"

namespace {

const char* const kEggs[] = {"purple_nibbler", "quail_egg",  "chicken_egg",   "blue_cyclops",
                             "cool_egg",       "girl_egg",   "blueberry_egg", "dragon_egg",
                             "freckles_egg",   "faberge_egg"};

const char* const kPreloaded[] = {"audio/multimedia_button_click_028.mp3",
                                  "audio/little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3",
                                  "audio/zapsplat_cartoon_grow_taller.mp3",
                                  "audio/sound_design_effect_wind_cold.mp3",
                                  "audio/comedy_pop_mouth_finger_002.mp3",
                                  "audio/comedy_pop_mouth_finger_001.mp3",
                                  "audio/Blastwave_FX_SlipCrash_BW.59875.mp3",
                                  "audio/comedy_bubble_pop_003.mp3",
                                  "audio/little_robot_sound_factory_Collect_Point_00.mp3",
                                  "audio/0477.mp3",
                                  "audio/dustyroom_cartoon_jump_spring.mp3",
                                  "audio/cartoon_character_high_pitched_voice_says_oh_hehe.mp3",
                                  "audio/Blastwave_FX_Blink.mp3",
                                  "audio/app_alert_tone_033.mp3",
                                  "audio/Blastwave_FX_BlinkTwice_BW.59867.mp3",
                                  "audio/zapsplat_cartoon_character_relieved_sigh_10466.mp3"};

std::string full(const std::string& name) {
    return std::string(TINDRA_ASSETS_DIR) + "/" + name;
}

void freshCaches() {
    engine::AutoreleasePool::current().clear();
    engine::ArmatureDataManager::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
}

// Decodes a picture the way the SDL back-end does on first use.
void decode(const std::string& file) {
    SDL_Surface* s = IMG_Load(full(file).c_str());
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
}

void loadEgg(const std::string& egg) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animations/" + egg +
                                                                    ".ExportJson");
    decode("animations/" + egg + ".png");
    for (int i = 0; i < 4; ++i) {
        engine::RefPtr<engine::ParticleSystem> p = engine::ParticleSystem::create(
            "animations/" + egg + "_exp" + std::to_string(i) + ".plist");
        benchmark::DoNotOptimize(p.get());
    }
}

void BM_SceneStartUpLoad(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({TINDRA_ASSETS_DIR});
    for (auto _ : state) {
        state.PauseTiming();
        freshCaches();
        auto audio = std::make_unique<engine::SdlAudioEngine>();
        state.ResumeTiming();

        decode("background.png");
        for (const char* atlas : {"atlas_full_0", "atlas_full_1", "atlas_full_2"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(atlas) +
                                                                             ".plist");
            decode(std::string(atlas) + ".png");
        }
        loadEgg(kEggs[0]);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animations/magnet_effect.ExportJson");
        decode("animations/magnet_effect.png");
        // Six rounds of the bonus pools.
        for (int round = 0; round < 6; ++round)
            for (const char* burst :
                 {"animations/coins.plist", "animations/slow.plist", "animations/magnet.plist"}) {
                engine::RefPtr<engine::ParticleSystem> p = engine::ParticleSystem::create(burst);
                benchmark::DoNotOptimize(p.get());
            }
        for (const char* sound : kPreloaded)
            audio->preloadEffect(sound);
        audio->preloadBackgroundMusic("audio/mr_clown.mp3");

        state.PauseTiming();
        audio.reset();
        state.ResumeTiming();
    }
    freshCaches();
}
BENCHMARK(BM_SceneStartUpLoad)->Unit(benchmark::kMillisecond)->MinTime(2);

// Every egg, as the shop swaps through all of them.
void BM_AllEggArmatures(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({TINDRA_ASSETS_DIR});
    for (auto _ : state) {
        state.PauseTiming();
        freshCaches();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas_full_2.plist");
        state.ResumeTiming();
        for (const char* egg : kEggs)
            loadEgg(egg);
    }
    freshCaches();
}
BENCHMARK(BM_AllEggArmatures)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
