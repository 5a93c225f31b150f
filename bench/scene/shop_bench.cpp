// The egg shop at 1125x2048 with SDL's software renderer: opening it (the table reloaded, its
// cells built and drawn in the frame that shows them) and one frame of a fling, in which rows
// scroll out and in and the cells that come in are built and drawn for the first time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/game/game_app.h"
#include "bench/support/headless_game.h"
#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/nodes/table_view.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/testing/headless_driver.h"
#include "scene/autoplay.h"
#include "scene/hello_world.h"
#include "storage/user_data.h"

namespace {
constexpr float kWidth = 1125, kHeight = 2048;

// A player with a few eggs and coins, on the start screen, drawing into the software renderer.
class ShopScene {
public:
    ShopScene() {
        bench::prepareHeadlessGame(folder_.path());
        UserData::getInstance()->set_string("0 3 7", "purchased");
        UserData::getInstance()->set_int(3, "egg");
        UserData::getInstance()->serialize();

        driver_ = std::make_unique<engine::testing::HeadlessDriver>(engine::Size{kWidth, kHeight});
        app_ = std::make_unique<GameApp>();
        driver_->launch();
        renderer_ = engine::SdlRenderer::createOffscreen(int(kWidth), int(kHeight));
        driver_->director().setRenderer(renderer_.get());
        driver_->runFrames(60);  // past the start screen's first second
    }
    ~ShopScene() {
        driver_.reset();
        app_.reset();
        engine::AudioEngine::setInstance(nullptr);
    }

    HelloWorld& scene() { return *AutoplayFinger::runningScene(); }
    engine::TableView& table() { return *scene().eggsTable; }
    void frame() { driver_->runFrames(1); }

    // A quick upward or downward swipe let go in mid-air; turns back at either end.
    void fling() {
        if (table().getScrollOffset() >= table().getMaxScrollOffset()) direction_ = -1;
        if (table().getScrollOffset() <= 0) direction_ = 1;
        engine::Vec2 at = table().convertToWorldSpace(
            {table().getViewSize().width / 2, table().getViewSize().height / 2});
        driver_->touchBegan(1, at);
        frame();
        for (int i = 1; i <= 3; ++i) {
            driver_->touchMoved(1, at + engine::Vec2(0, 60.0f * i * direction_));
            frame();
        }
        driver_->touchEnded(1, at + engine::Vec2(0, 180 * direction_));
    }

private:
    bench::ScratchFolder folder_{"shop"};
    std::unique_ptr<engine::testing::HeadlessDriver> driver_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    float direction_ = 1;
};

void BM_OpenShop(benchmark::State& state) {
    ShopScene shop;
    for (auto _ : state) {
        shop.scene().onBack(nullptr);
        shop.scene().onShop(nullptr);
        shop.frame();
    }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond);

void BM_ShopFlingFrame(benchmark::State& state) {
    ShopScene shop;
    shop.scene().onShop(nullptr);
    shop.frame();
    float before = -1;
    double worst = 0;
    for (auto _ : state) {
        if (shop.table().getScrollOffset() == before) {  // the last fling has run out
            state.PauseTiming();
            shop.fling();
            state.ResumeTiming();
        }
        before = shop.table().getScrollOffset();
        auto start = std::chrono::steady_clock::now();
        shop.frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
    // Frames that build a row coming in cost the most: the one that decides a stutter.
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_ShopFlingFrame)->Unit(benchmark::kMillisecond);
void printReadmeRows(const bench::ResultsReporter& results) {
    if (const auto* open = results.find("BM_OpenShop"))
        bench::readme_row("Shop: opening it, 1125×2048 (its cells built and drawn)",
                          bench::format("%.1f ms", open->ns / 1e6));
    if (const auto* fling = results.find("BM_ShopFlingFrame"))
        bench::readme_row("Shop: one frame of a fling, 1125×2048",
                          bench::format("%.1f ms, the worst %.1f ms", fling->ns / 1e6,
                                        fling->counter("worst_ms")));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
