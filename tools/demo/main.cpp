// Headless demo: builds a small scene of moving, fading and pulsing nodes, runs a few
// seconds of frames at 60 per second and prints what the scene did.
#include <cstdio>
#include <cstdlib>

#include "engine/core/action_ease.h"
#include "engine/core/action_instant.h"
#include "engine/core/random.h"
#include "engine/testing/headless_driver.h"

using namespace engine;

namespace {

// Drives a scene of scripted nodes and prints figures that show whether actions and timers ran.
// main() seeds the random numbers, sets up the view, fills the scene and lets the driver run; the
// actions and the timer count into one Summary by reference, which must therefore live as long as
// they can fire. The report then reads node positions, the tree and those counts.
struct Summary {
    int callbacks = 0;
    int timers = 0;
};

int countNodes(const Node* node) {
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

// An egg-sized node that wanders between random points and counts each finished leg.
Node* makeWanderer(Vec2 start, Summary& summary) {
    Node* node = Node::create();
    node->setContentSize({120, 160});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(start);
    auto leg = [&summary]() { ++summary.callbacks; };
    // Drawn once, so each node keeps the same two targets for good. Braces evaluate left to right,
    // which ties the route to the seed.
    Vec2 a{random::uniformInt(200, 900) * 1.0f, random::uniformInt(300, 1800) * 1.0f};
    Vec2 b{random::uniformInt(200, 900) * 1.0f, random::uniformInt(300, 1800) * 1.0f};
    // A lap takes 0.7 + 0.9 = 1.6 s and counts two legs; the default 4 s give about five legs per
    // node.
    node->runAction(RepeatForever::create(Sequence::create(
        {EaseSineOut::create(MoveTo::create(0.7f, a)), CallFunc::create(leg),
         EaseExponentialOut::create(MoveTo::create(0.9f, b)), CallFunc::create(leg)})));
    node->runAction(RepeatForever::create(
        Sequence::create({EaseElasticOut::create(ScaleTo::create(0.4f, 1.2f), 0.5f),
                          EaseElasticIn::create(ScaleTo::create(0.2f, 1.0f), 0.5f)})));
    return node;
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 4.0f;
    // Must come before makeWanderer() draws its points; a seed that is already fixed is kept.
    if (!random::isSeedFixed()) random::seed(2024);
    testing::HeadlessDriver driver({1080, 1920});
    Director& director = driver.director();
    // Fixed width keeps 1125 and derives the height from the window: 1125 * 1920 / 1080 = 2000,
    // not 2048. It must precede getVisibleSize().
    director.getOpenGLView()->setDesignResolutionSize(1125, 2048, ResolutionPolicy::FIXED_WIDTH);

    Summary summary;
    Scene* scene = Scene::create();
    LayerColor* background = LayerColor::create(Color4B{30, 40, 60, 255});
    scene->addChild(background, -1);
    Size visible = director.getVisibleSize();
    std::vector<Node*> wanderers;
    for (int i = 0; i < 8; ++i) {
        Node* node = makeWanderer({visible.width / 2, visible.height / 2}, summary);
        scene->addChild(node, i % 3);
        wanderers.push_back(node);
    }
    Node* fader = Node::create();
    scene->addChild(fader);
    // Leaves the scene after 1 + 1 + 0.5 = 2.5 s. The report then expects only the background and
    // the wanderers, 1 + 8 = 9 children, so a shorter run prints "no".
    fader->runAction(Sequence::create({FadeOut::create(1.0f), FadeIn::create(1.0f),
                                       DelayTime::create(0.5f), RemoveSelf::create()}));
    scene->schedule([&summary](float) { ++summary.timers; }, 0.5f, "tick");
    director.runWithScene(scene);

    driver.runSeconds(seconds);

    std::printf("tindra demo: %llu frames, %.2f s, visible %.0f x %.0f\n",
                static_cast<unsigned long long>(director.getTotalFrames()), director.getTotalTime(),
                visible.width, visible.height);
    std::printf("scene nodes: %d, running actions: %zu\n", countNodes(scene),
                director.getActionManager().getNumberOfRunningActions());
    for (size_t i = 0; i < wanderers.size(); ++i) {
        Vec2 p = wanderers[i]->getPosition();
        std::printf("  wanderer %zu at (%.1f, %.1f) scale %.2f\n", i, p.x, p.y,
                    wanderers[i]->getScale());
    }
    std::printf("legs finished: %d, timer ticks: %d, fader removed: %s\n", summary.callbacks,
                summary.timers, scene->getChildrenCount() == wanderers.size() + 1 ? "yes" : "no");
    return 0;
}
