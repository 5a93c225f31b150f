// Action pieces the scene's animations share.
#include "scene/scene_actions.h"

#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"

engine::FiniteTimeAction* waitFor(float seconds) {
    return engine::MoveBy::create(seconds, {0, 0});
}

engine::FiniteTimeAction* elasticScale(float seconds, float scale, float period) {
    return engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, scale), period);
}
