// The shared Mersenne Twister, seeded by the TINDRA_SEED setting or else unpredictably.
#include "engine/core/random.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace engine::random {

namespace {

bool& seedFixed() {
    static bool fixed = false;
    return fixed;
}

std::mt19937& createGenerator() {
    static std::mt19937 instance;
    return instance;
}

// The first use applies TINDRA_SEED unless something seeded the generators before.
bool& seeded() {
    static bool done = false;
    return done;
}

// A seed that differs from launch to launch: the system's entropy source, or the clock's
// finest tick where that source is missing.
uint32_t unpredictableSeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception& error) {
        log("random: no entropy source (%s); seeding from the clock", error.what());
        return static_cast<uint32_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

// Without a fixed seed every launch plays different colours, speeds and bonus places.
bool seedUnfixed() {
    seed(unpredictableSeed());
    seedFixed() = false;
    return false;
}

}  // namespace

std::mt19937& generator() {
    if (!seeded()) seedFromSettings();
    return createGenerator();
}

void seed(uint32_t value) {
    seeded() = true;
    createGenerator().seed(value);
    std::srand(value);
}

bool seedFromSettings() {
    if (!settings::isSet(settings::kSeed)) return seedUnfixed();
    std::string text = settings::get(settings::kSeed);
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') {
        log("settings: %s=\"%s\" is not a number; the seed stays unfixed", settings::kSeed,
            text.c_str());
        return seedUnfixed();
    }
    seed(static_cast<uint32_t>(value));
    seedFixed() = true;
    return true;
}

int uniformInt(int low, int high) {
    // Multiply and shift with rejection (Lemire's method): the draws GCC's library makes,
    // spelled out so that libc++ (the browser, the phone) makes them too.
    std::mt19937& draw = generator();
    uint32_t range = uint32_t(high) - uint32_t(low) + 1;
    if (range == 0) return int(uint32_t(low) + uint32_t(draw()));  // the whole int range
    uint64_t product = uint64_t(draw()) * range;
    if (uint32_t(product) < range) {
        uint32_t threshold = uint32_t(-range) % range;
        while (uint32_t(product) < threshold)
            product = uint64_t(draw()) * range;
    }
    return int(uint32_t(low) + uint32_t(product >> 32));
}

bool isSeedFixed() {
    generator();  // applies the setting on first use
    return seedFixed();
}

}  // namespace engine::random
