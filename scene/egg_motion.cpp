// The egg's motion during a round: the round clocks, speed changes that ramp up over the
// round, direction changes along random diagonals, and the jittering, clamped move.
#include <algorithm>

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "scene/hello_world.h"

namespace {
constexpr float kSpeedRate = 110;  // the most the speed changes per second
constexpr float kSideMargin = 200;
constexpr float kBottomMargin = 440;  // the buttons' strip at the bottom

float clampBetween(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
}  // namespace

void HelloWorld::advanceRoundClocks(float dt) {
    elapsed += dt;
    freezeCooldown -= dt;
    magnetCooldown -= dt;
}

void HelloWorld::changeSpeedIfDue() {
    if (elapsed <= nextSpeedChange) return;
    float factor = speedFactor;
    if (factor < 0.75f) {
        factor += 0.06f;
    } else {
        float step = random(0.04f, 0.10f);
        factor = std::clamp(rand01() > 0.5f ? factor + step : factor - step, 0.5f, 1.0f);
    }
    speedFactor = factor;
    nextSpeedChange += random(4, maxSpeedUpTime);
    targetSpeed = factor * random(minSpeed, maxSpeed);
    // A freeze keeps the target halved until its fade-out doubles it back.
    if (freezeFadeOutDue) targetSpeed /= 2;
}

void HelloWorld::changeDirectionIfDue(float dt) {
    directionTimer -= dt;
    if (directionTimer > 0) return;
    float x = randomSign();
    direction = {x, randomSign()};
    directionTimer = random(minDirectionTime, 2);
    if (freezeLeft > 0) directionTimer *= 2;
}

void HelloWorld::approachSpeedAndMove(float dt) {
    float r1 = rand01();
    float r2 = rand01();
    if (targetSpeed > speed) {
        speed = std::min(speed + kSpeedRate * dt, targetSpeed);
    } else {
        speed = std::max(speed - kSpeedRate * dt, targetSpeed);
    }
    engine::Vec2 p = egg->getPosition();
    float x = p.x + r1 * direction.x * dt * speed;
    float y = p.y + r2 * direction.y * dt * speed;
    x = clampBetween(x, kSideMargin, W - kSideMargin);
    y = clampBetween(y, B + kBottomMargin,
                     timeLabel->getPositionY() - egg->getContentSize().height);
    egg->setPosition(x, y);
}
