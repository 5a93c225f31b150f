// Action pieces the scene's animations share.
#pragma once

namespace engine {
class FiniteTimeAction;
}

// A wait inside a sequence, as a move by nothing.
engine::FiniteTimeAction* waitFor(float seconds);

// Scales to `scale` over `seconds`, overshooting and settling with an elastic curve.
engine::FiniteTimeAction* elasticScale(float seconds, float scale, float period = 0.5f);
