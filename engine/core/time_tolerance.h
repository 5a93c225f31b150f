// Frame times are float sums, so a moment reached within this many seconds counts as
// reached: actions, timers and transitions end on their frame rather than one frame late.
#pragma once

namespace engine {

inline constexpr double kTimeTolerance = 1e-5;

}  // namespace engine
