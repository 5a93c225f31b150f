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

#include "bench/support/results.h"
#include "engine/audio/sdl_audio_engine.h"
#include "engine/core/file_utils.h"
#include "engine/core/ref.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_system.h"
#include "scene/scene_sounds.h"
#include "scene/static_tables.h"

namespace {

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
        for (std::string atlas : kAtlases) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
            decode(atlas.substr(0, atlas.size() - 6) + ".png");  // its texture beside it
        }
        loadEgg(animations[0]);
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
        for (const char* sound : kPreloadedEffects)
            audio->preloadEffect(sound);
        for (const char* sound : animSounds)
            audio->preloadEffect(sound);
        audio->preloadBackgroundMusic(kBackgroundMusic);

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
        for (const char* egg : animations)
            loadEgg(egg);
    }
    freshCaches();
}
BENCHMARK(BM_AllEggArmatures)->Unit(benchmark::kMillisecond)->MinTime(2);

void printReadmeRows(const bench::ResultsReporter& results) {
    if (const auto* load = results.find("BM_SceneStartUpLoad/min_time:2.000"))
        bench::readme_row("Start-up load: atlases, an egg, particle files and sounds",
                          bench::format("%.0f ms", load->ns / 1e6));
    if (const auto* eggs = results.find("BM_AllEggArmatures/min_time:2.000"))
        bench::readme_row("All ten egg armatures", bench::format("%.0f ms", eggs->ns / 1e6));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
