// One frame of the headless engine for a scene of 1,000 nodes, 300 of them running actions
// (eased moves, pulses and fades in sequences repeated for ever), 50 with a frame update and
// 50 with a repeating timer. Goal: under 100 µs a frame in a Release build.
#include <benchmark/benchmark.h>

#include "bench/support/results.h"

#include "engine/core/action_ease.h"
#include "engine/core/action_instant.h"
#include "engine/core/renderer.h"
#include "engine/testing/headless_driver.h"

namespace engine {
namespace {

class Ticking : public Node {
public:
    static Ticking* create() { return createAutoreleased<Ticking>(); }
    void update(float dt) override { setRotation(getRotation() + dt); }
};

Action* busyAction(int i) {
    switch (i % 3) {
        case 0:
            return RepeatForever::create(
                Sequence::create({EaseSineOut::create(MoveBy::create(0.7f, {40, 10})),
                                  EaseExponentialOut::create(MoveBy::create(0.9f, {-40, -10}))}));
        case 1:
            return RepeatForever::create(Sequence::create(
                {DelayTime::create(0.3f), EaseElasticOut::create(ScaleTo::create(0.1f, 0.8f), 0.5f),
                 EaseElasticOut::create(ScaleTo::create(0.1f, 1.2f), 0.5f),
                 EaseElasticOut::create(ScaleTo::create(0.1f, 1.0f), 0.5f)}));
        default:
            return RepeatForever::create(Sequence::create(
                {FadeTo::create(0.5f, 80), FadeTo::create(0.5f, 255), CallFunc::create([] {})}));
    }
}

constexpr int kLeaves = 988;  // with the scene, its layer and ten containers: 1,000 nodes

int countNodes(const Node* node) {
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

// Ten containers under one layer, holding the leaves.
void buildScene(Director& director) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int made = 0;
    for (int c = 0; c < 10; ++c) {
        Node* container = Node::create();
        layer->addChild(container, c % 3);
        for (int i = 0; i < 99 && made < kLeaves; ++i, ++made) {
            Node* node = made % 20 == 0 ? Ticking::create() : Node::create();
            node->setContentSize({50, 50});
            node->setPosition(static_cast<float>(i * 10), static_cast<float>(c * 100));
            container->addChild(node, i % 5);
            if (made % 20 == 0) node->scheduleUpdate();
            if (made % 20 == 10) node->schedule([](float) {}, 0.25f, "tick");
            if (made < 300) node->runAction(busyAction(made));
        }
    }
    director.runWithScene(scene);
}

void frame(benchmark::State& state, bool draw) {
    testing::HeadlessDriver driver({1080, 1920});
    Director& director = driver.director();
    if (!draw) director.setRenderer(nullptr);
    buildScene(director);
    driver.runFrames(2);
    for (auto _ : state)
        director.mainLoop(1.0f / 60);
    state.counters["nodes"] = countNodes(director.getRunningScene());
    state.counters["actions"] =
        static_cast<double>(director.getActionManager().getNumberOfRunningActions());
}

void BM_EngineFrameUpdate(benchmark::State& state) {
    frame(state, false);
}
void BM_EngineFrameUpdateAndNullDraw(benchmark::State& state) {
    frame(state, true);
}

BENCHMARK(BM_EngineFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameUpdateAndNullDraw)->Unit(benchmark::kMicrosecond);

void printReadmeRows(const bench::ResultsReporter& results) {
    const auto* update = results.find("BM_EngineFrameUpdate");
    const auto* drawn = results.find("BM_EngineFrameUpdateAndNullDraw");
    if (update && drawn)
        bench::readme_row("Engine: one frame of 1,000 nodes with 300 running actions",
                          bench::format("%.0f µs update, %.0f µs with a null renderer's draw",
                                        update->ns / 1e3, drawn->ns / 1e3));
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    return bench::run(argc, argv, engine::printReadmeRows);
}
