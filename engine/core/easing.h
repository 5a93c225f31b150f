// Easing curves of progress t in [0, 1]; each maps 0 to 0 and 1 to 1.
#pragma once

namespace engine::easing {

float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float exponentialOut(float t);
float sineOut(float t);

}  // namespace engine::easing
