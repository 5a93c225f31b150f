// The scene's costs at 1125x2048 with SDL's software renderer: the first drawn frame of the
// start screen from a cold engine, one idle start-screen frame, one busy round frame, the
// round's frame without drawing, the scene's update alone; and headless rounds for the
// balance report at the size `tindra --simulate` plays at (the desktop window's, 562x1000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/desktop/desktop_flags.h"
#include "app/game/balance.h"
#include "app/game/game_app.h"
#include "bench/support/headless_game.h"
#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "engine/core/director.h"
#include "engine/core/renderer.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_system.h"
#include "engine/sdl/sdl_renderer.h"
#include "scene/autoplay.h"
#include "scene/hello_world.h"
#include "storage/stringss.h"
#include "storage/user_data.h"

namespace {
constexpr int kWidth = 1125, kHeight = 2048;
constexpr float kDt = 1.0f / 60;

// A cold engine: no loaded picture, atlas, armature or texts (the headless start reads the
// files, user defaults and save file afresh).
void forgetEverything() {
    engine::Director::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::ArmatureDataManager::resetInstance();
    Stringss::resetInstance();
}

// The game started as the application starts it, drawing into `renderer`.
class StartedGame {
public:
    explicit StartedGame(engine::Renderer& renderer, bool help = true) {
        static const bench::ScratchFolder scratch("scene");  // removed at exit
        const std::string& folder = scratch.path();
        std::filesystem::remove(folder + "userdata.dat");
        forgetEverything();
        bench::prepareHeadlessGame(folder);
        if (!help) {
            UserData::getInstance()->set_bool(false, "help");
            UserData::getInstance()->serialize();
        }
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(
            engine::GLView::createWithRect("bench", engine::Rect(0, 0, kWidth, kHeight)));
        director->setRenderer(&renderer);
        app_.applicationDidFinishLaunching();
    }
    ~StartedGame() { engine::Director::resetInstance(); }

    void frame() { engine::Director::getInstance()->mainLoop(kDt); }
    HelloWorld& scene() { return *AutoplayFinger::runningScene(); }

private:
    GameApp app_;
};

std::unique_ptr<engine::SdlRenderer> softwareRenderer() {
    return engine::SdlRenderer::createOffscreen(kWidth, kHeight);
}

void BM_FirstStartScreenFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto renderer = softwareRenderer();
        StartedGame game(*renderer);
        game.frame();
    }
}
BENCHMARK(BM_FirstStartScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_IdleStartScreenFrame(benchmark::State& state) {
    auto renderer = softwareRenderer();
    StartedGame game(*renderer);
    for (int i = 0; i < 120; ++i)
        game.frame();  // past the hand's entry and the bursts
    for (auto _ : state)
        game.frame();
}
BENCHMARK(BM_IdleStartScreenFrame)->Unit(benchmark::kMillisecond);

// A round in full swing: the egg moving, three coins shown and pulled by a magnet, and (with
// `particles`) the explosion's particles flying.
void makeBusy(StartedGame& game, bool particles) {
    HelloWorld& s = game.scene();
    AutoplayFinger finger(kSteadyHand, 1);
    for (int i = 0; i < 60 && !s.running; ++i) {
        game.frame();
        finger.step(kDt);
    }
    s.elapsed = 20;
    for (int i = 0; i < 30; ++i) {
        game.frame();
        finger.step(kDt);
    }
    s.magnetLeft = 1e6f;
    for (size_t i = 0; i < s.bonuses.size(); ++i) {
        Bonus& b = s.bonuses[i];
        b.kind = 1;
        b.sprite = s.coinSprites[i];
        b.burst = s.coinBursts[i];
        b.sprite->setVisible(true);
        b.timer = 1e6f;
    }
    if (!particles) return;
    for (engine::ParticleSystem* system : s.explosionParticles) {
        system->setPosition(s.W / 2, s.H / 3);
        system->setDuration(-1);  // a burst lasts a moment; keep it going while timed
        system->resetSystem();
    }
}

// Keeps the three coins on the field and short of the egg, so the magnet pulls for ever
// without a pick-up (and its save) in every few frames.
void keepCoinsFlying(HelloWorld& s) {
    for (size_t i = 0; i < s.bonuses.size(); ++i) {
        Bonus& b = s.bonuses[i];
        if (b.sprite->getPosition().distance(s.egg->getPosition()) < 500 ||
            !b.sprite->isVisible()) {
            b.kind = 1;
            b.sprite->setVisible(true);
            engine::Vec2 egg = s.egg->getPosition();  // the far corner from the egg
            b.sprite->setPosition(egg.x < s.W / 2 ? s.W - 100 - 150 * i : 100 + 150 * i,
                                  egg.y < s.H / 2 ? s.H - 400 : 500);
            b.pull = 10;
        }
    }
}

void runBusyRound(benchmark::State& state, engine::Renderer& renderer, bool particles) {
    StartedGame game(renderer, false);
    makeBusy(game, particles);
    HelloWorld& s = game.scene();
    AutoplayFinger finger(kSteadyHand, 1);
    // Timed with the finger's own step (a few hundred nanoseconds), as a frame of play has it.
    for (auto _ : state) {
        keepCoinsFlying(s);
        game.frame();
        finger.step(kDt);
    }
    if (!s.running) state.SkipWithError("the round ended while timed");
}

void BM_BusyRoundFrame(benchmark::State& state) {
    auto renderer = softwareRenderer();
    runBusyRound(state, *renderer, state.range(0) != 0);
}
// 1: with the explosion's particles; 0: without them.
BENCHMARK(BM_BusyRoundFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RoundLogicFrame(benchmark::State& state) {
    engine::NullRenderer renderer;
    runBusyRound(state, renderer, true);
}
BENCHMARK(BM_RoundLogicFrame)->Unit(benchmark::kMicrosecond);

// HelloWorld::update alone: the scene's update is taken out of the scheduler and timed by
// hand, while the rest of each frame (touches, actions, particles) runs untimed around it.
void BM_RoundUpdateOnly(benchmark::State& state) {
    engine::NullRenderer renderer;
    StartedGame game(renderer, false);
    makeBusy(game, true);
    HelloWorld& s = game.scene();
    s.unscheduleUpdate();
    AutoplayFinger finger(kSteadyHand, 1);
    for (auto _ : state) {
        keepCoinsFlying(s);
        auto start = std::chrono::steady_clock::now();
        s.update(kDt);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        game.frame();
        finger.step(kDt);
    }
    if (!s.running) state.SkipWithError("the round ended while timed");
}
BENCHMARK(BM_RoundUpdateOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeadlessRounds(benchmark::State& state) {
    BalanceOptions options;
    options.rounds = int(state.range(0));
    options.frameSize = DesktopFlags().frameSize;  // what `tindra --simulate` plays at
    double played = 0, wall = 0;
    for (auto _ : state) {
        BalanceReport report = simulateBalance(options);
        wall += report.wallSeconds;
        played += double(report.frames) * kDt;
    }
    state.counters["x_real_time"] = played / wall;
    state.counters["rounds_per_s"] = double(options.rounds * state.iterations()) / wall;
    state.SetLabel(std::to_string(int(options.frameSize.width)) + "x" +
                   std::to_string(int(options.frameSize.height)));
}
BENCHMARK(BM_HeadlessRounds)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

void printReadmeRows(const bench::ResultsReporter& results) {
    auto row = [&](const char* name, const char* what, double divisor, const char* unit) {
        if (const auto* r = results.find(name))
            bench::readme_row(what, bench::format("%.1f %s", r->ns / divisor, unit));
    };
    row("BM_FirstStartScreenFrame/min_time:2.000",
        "Scene: first drawn start-screen frame from a cold engine, 1125×2048", 1e6, "ms");
    row("BM_IdleStartScreenFrame",
        "Scene: idle start-screen frame, update + software draw, 1125×2048", 1e6, "ms");
    row("BM_BusyRoundFrame/1",
        "Scene: busy round frame (egg, three coins, magnet, explosion particles), 1125×2048", 1e6,
        "ms");
    row("BM_RoundLogicFrame", "Scene: the same round frame without drawing", 1e3, "µs");
    row("BM_RoundUpdateOnly/manual_time", "Scene: the round's update alone", 1e3, "µs");
    if (const auto* rounds = results.find("BM_HeadlessRounds/20/iterations:1")) {
        engine::Size size = DesktopFlags().frameSize;
        bench::readme_row(
            bench::format(
                "Headless rounds of the balance report at %.0f×%.0f (as tindra --simulate)",
                size.width, size.height),
            bench::format("%.0f× real time, %.1f rounds per second", rounds->counter("x_real_time"),
                          rounds->counter("rounds_per_s")));
    }
}
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
