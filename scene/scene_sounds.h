// The scene's sound files that more than one place names: the background music, the coin
// sound, and the effects the scene preloads when it is built (the start-up benchmark loads
// the same set).
#pragma once

#include "scene/scene_style.h"

inline constexpr const char* kBackgroundMusic = "audio/mr_clown.mp3";
inline constexpr const char* kCoinSound =
    "audio/little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3";
// The animations' own sounds (animSounds) are preloaded after these.
inline constexpr const char* kPreloadedEffects[] = {
    kClickSound,
    kCoinSound,
    "audio/zapsplat_cartoon_grow_taller.mp3",
    "audio/sound_design_effect_wind_cold.mp3",
    "audio/comedy_pop_mouth_finger_002.mp3",
    "audio/comedy_pop_mouth_finger_001.mp3",
    "audio/Blastwave_FX_SlipCrash_BW.59875.mp3",
    "audio/comedy_bubble_pop_003.mp3",
    "audio/little_robot_sound_factory_Collect_Point_00.mp3",
    "audio/0477.mp3",
};
