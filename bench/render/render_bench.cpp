// One frame at 1125x2048 through the software renderer: an opaque full-screen background,
// 60 sprites of 150x150, 5 outlined labels and a particle system with 300 small additive
// particles; and the same with some of the sprites turned, which costs a rotated copy each. The
// pictures are made at start in a temporary folder. The reported time is milliseconds per frame.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "engine/core/file_utils.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/particle_system.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1125, kHeight = 2048;

void fill(SDL_Surface* s, int x0, int y0, int w, int h, bool disc, uint32_t argb) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (y0 + y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            float dx = x - w / 2.0f + 0.5f, dy = y - h / 2.0f + 0.5f;
            bool inside = !disc || dx * dx + dy * dy <= (w / 2.0f) * (w / 2.0f);
            row[x0 + x] = inside ? argb : 0;
        }
    }
}

// Writes into `dir` a background picture and an atlas of four 150x150 pictures and a 24x24
// particle.
void makePictures(const std::filesystem::path& dir) {
    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = static_cast<uint8_t*>(bg->pixels) + y * bg->pitch;
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = uint8_t(x / 5), row[3 * x + 1] = uint8_t(y / 9), row[3 * x + 2] = 120;
        }
    }
    IMG_SavePNG(bg, (dir / "background.png").c_str());
    SDL_FreeSurface(bg);

    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, 0);
    const uint32_t colours[4] = {0xFFE0A020, 0xFF20A0E0, 0xFF80E040, 0xFFE04080};
    std::string frames;
    for (int i = 0; i < 4; ++i) {
        int x = 2 + (i % 2) * 154, y = 2 + (i / 2) * 154;
        fill(atlas, x, y, 150, 150, i % 2 == 1, colours[i]);
        frames += "<key>item" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                  std::to_string(x) + "," + std::to_string(y) + "},{150,150}}</string></dict>";
    }
    fill(atlas, 320, 2, 24, 24, true, 0xC0FFFFFF);
    frames +=
        "<key>particle.png</key><dict><key>frame</key><string>{{320,2},{24,24}}</string></dict>";
    IMG_SavePNG(atlas, (dir / "bench_atlas.png").c_str());
    SDL_FreeSurface(atlas);
    std::ofstream(dir / "bench_atlas.plist")
        << "<plist><dict><key>frames</key><dict>" << frames
        << "</dict><key>metadata</key><dict><key>textureFileName</key>"
           "<string>bench_atlas.png</string></dict></dict></plist>";
}

Node* buildScene(std::vector<Label*>& labels, int turned) {
    Node* root = Node::create();
    Sprite* background = Sprite::create("background.png");
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    root->addChild(background);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(80, kWidth - 80), y(80, kHeight - 80);
    for (int i = 0; i < 60; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName("item" + std::to_string(i % 4) + ".png");
        sprite->setPosition(x(random), y(random));
        if (i < turned) sprite->setRotation(float(10 + i * 7));
        root->addChild(sprite);
    }
    const char* texts[5] = {"00:12:34:56", "SHOP", "+60", "200", "MORE EGGS"};
    for (int i = 0; i < 5; ++i) {
        Label* label = Label::createWithTTF(texts[i], BENCH_FONT, 70 + 10 * i);
        label->enableShadow(Color4B(0, 0, 0, 160), Size(3, -3));
        label->enableOutline(Color4B(100, 103, 175, 255), 4);
        label->setPosition(kWidth / 2.0f, 300.0f + i * 350);
        root->addChild(label);
        labels.push_back(label);
    }
    // A burst frozen with 300 particles alive: additive, fading, of varied sizes.
    ParticleConfig burst;
    burst.texture = "particle.png";
    burst.maxParticles = 300;
    burst.emissionRate = 300;
    burst.life = 3;
    burst.lifeVariance = 0.5f;
    burst.speed = 300;
    burst.speedVariance = 150;
    burst.angleVariance = 180;
    burst.positionVariance = Vec2(300, 600);
    burst.startColor = Color4F{1, 0.8f, 0.3f, 1};
    burst.startColorVariance = Color4F{0, 0.2f, 0.2f, 0};
    burst.startSize = 24;
    burst.startSizeVariance = 8;
    burst.endSize = 12;
    burst.additive = true;
    ParticleSystem* particles = ParticleSystem::createWithConfig(burst);
    particles->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    for (int i = 0; i < 90; ++i)
        particles->update(1.0f / 60);
    root->addChild(particles);
    return root;
}

struct BenchScene {
    explicit BenchScene(int turned = 0) {
        makePictures(dir);
        FileUtils::getInstance()->setSearchPaths({dir.string()});
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bench_atlas.plist");
        root = buildScene(labels, turned);
        renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    }
    ~BenchScene() {
        renderer.reset();
        root.reset();
    }
    void frame() {
        renderer->beginFrame(Size(kWidth, kHeight), Color4B::BLACK);
        root->visit(*renderer, AffineTransform::identity(), 255);
        renderer->endFrame();
    }

    bench::ScratchFolder scratch{"render"};
    std::filesystem::path dir{scratch.path()};
    size_t particleCount() const {
        size_t n = 0;
        for (Node* child : root->getChildren()) {
            if (auto* system = dynamic_cast<ParticleSystem*>(child))
                n += system->getParticleCount();
        }
        return n;
    }

    std::vector<Label*> labels;
    RefPtr<Node> root;
    std::unique_ptr<SdlRenderer> renderer;
};

// The argument: how many of the 60 sprites are turned.
void BM_GameFrame(benchmark::State& state) {
    BenchScene scene(int(state.range(0)));
    scene.frame();  // decodes the pictures and rasterises the labels once
    for (auto _ : state)
        scene.frame();
    state.counters["particles"] = double(scene.particleCount());
}

// The machine is shared: with --benchmark_repetitions the fastest run is the steady figure.
double fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

BENCHMARK(BM_GameFrame)
    ->Arg(0)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The round-time label changes every frame during a round and is rasterised again.
void BM_GameFrameWithChangingLabel(benchmark::State& state) {
    BenchScene scene;
    scene.frame();
    int tick = 0;
    for (auto _ : state) {
        scene.labels[0]->setString("00:00:" + std::to_string(10 + tick++ % 90) + ":00");
        scene.frame();
    }
}
BENCHMARK(BM_GameFrameWithChangingLabel)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

void printReadmeRows(const bench::ResultsReporter& results) {
    const auto* upright = results.find("BM_GameFrame/0");
    const auto* turned = results.find("BM_GameFrame/10");
    if (upright && turned)
        bench::readme_row(
            "Render: one 1125×2048 software frame (background, 60 sprites of "
            "150×150, 5 outlined labels, 300 particles)",
            bench::format("%.1f ms; %.1f ms with 10 of the sprites turned", upright->ns / 1e6,
                          turned->ns / 1e6));
    if (const auto* label = results.find("BM_GameFrameWithChangingLabel"))
        bench::readme_row("Render: the same frame with one label rasterised again",
                          bench::format("%.1f ms", label->ns / 1e6));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
