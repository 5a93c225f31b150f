// The round's pieces of the screen: the bonus pools (sprites and bursts, six of each kind)
// and the touch guides, invisible geometry that gives the finger its grace behind the egg.
#include <climits>

#include "engine/media/draw_node.h"
#include "engine/media/sprite.h"
#include "engine/nodes/particle_system.h"
#include "scene/hello_world.h"

namespace {
constexpr int kBonusDepth = 3;

engine::Sprite* pooledSprite(engine::Node* layer, const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    layer->addChild(sprite, kBonusDepth);
    sprite->setVisible(false);
    return sprite;
}

engine::ParticleSystem* pooledBurst(engine::Node* layer, const char* file) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
    burst->setScale(2);
    burst->setVisible(false);
    layer->addChild(burst);
    return burst;
}

// The rectangle (0, 0)-(w, h) as the outlines draw it.
std::vector<engine::Vec2> boxCorners(engine::Size size) {
    return {{0, size.height}, {size.width, size.height}, {size.width, 0}, {0, 0}};
}
}  // namespace

void HelloWorld::buildNodePools() {
    for (int i = 0; i < kPoolSize; ++i) {
        coinSprites[i] = pooledSprite(gameLayer, "coin.png");
        freezeSprites[i] = pooledSprite(gameLayer, "slow.png");
        magnetSprites[i] = pooledSprite(gameLayer, "magnet.png");
        coinBursts[i] = pooledBurst(gameLayer, "animations/coins.plist");
        freezeBursts[i] = pooledBurst(gameLayer, "animations/slow.plist");
        magnetBursts[i] = pooledBurst(gameLayer, "animations/magnet.plist");
    }
}

void HelloWorld::buildTouchGuides() {
    fingerDot = engine::DrawNode::create();
    fingerDot->drawDot({0, 0}, 10, {0, 0, 0, 1});
    fingerDot->setVisible(false);
    gameLayer->addChild(fingerDot, INT_MAX);

    engine::Size box = egg->getBoundingBox().size;
    laggingOutline = engine::DrawNode::create();
    laggingOutline->drawPolygon(boxCorners(box), {1, 0.3f, 0.3f, 0}, 5, {1, 0, 0, 0.5f});
    laggingOutline->setVisible(false);
    gameLayer->addChild(laggingOutline);
    laggingHitArea = engine::Sprite::createWithSpriteFrameName("iaps/blue_cyclops.png");
    laggingHitArea->setOpacity(0);
    laggingHitArea->setPosition(box.width / 2, box.height / 2);
    laggingOutline->addChild(laggingHitArea);

    eggOutline = engine::DrawNode::create();
    eggOutline->drawPolygon(boxCorners(box), {0.5f, 0.4f, 0.3f, 0}, 5, {1, 0, 0, 1});
    eggOutline->setVisible(false);
    gameLayer->addChild(eggOutline, INT_MAX - 1);
}
