// The mask source of Masked<T>: a splitmix64 sequence of its own, seeded from the clock.
#include <chrono>

#include "engine/core/masked.h"
#include "engine/core/splitmix.h"

namespace engine::detail {

uint64_t nextMask() {
    static uint64_t state =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return splitmix64(state);
}

}  // namespace engine::detail
