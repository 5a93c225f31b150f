// The round's random draws: `random` and `randomInt` come from the engine's shared Mersenne
// Twister, `rand01` and `randomSign` from the C library's rand(), seeded when the scene is built.
#include <cstdlib>
#include <ctime>

#include "engine/core/random.h"
#include "scene/hello_world.h"

float HelloWorld::random(float a, float b) {
    double u = engine::random::generator()() * 0x1p-32;
    return static_cast<float>(a + (b - a) * u);
}

int HelloWorld::randomInt(int a, int b) {
    return engine::random::uniformInt(a, b);
}

float HelloWorld::rand01() {
    return static_cast<float>(std::rand() * 0x1p-31);
}

float HelloWorld::randomSign() {
    return 2 * rand01() - 1 < 0 ? -1.0f : 1.0f;
}

void HelloWorld::seedRandFromClock() {
    // A fixed seed (TINDRA_SEED) already seeded rand(); reseeding would break replays.
    if (!engine::random::isSeedFixed()) std::srand(static_cast<unsigned>(std::time(nullptr)));
}
