// The static tables of the game.
#include "scene/static_tables.h"

const std::array<const char*, 10> animations = {
    "purple_nibbler", "quail_egg",     "chicken_egg", "blue_cyclops", "cool_egg",
    "girl_egg",       "blueberry_egg", "dragon_egg",  "freckles_egg", "faberge_egg",
};

const std::array<const char*, 6> animSounds = {
    "audio/dustyroom_cartoon_jump_spring.mp3",
    "audio/cartoon_character_high_pitched_voice_says_oh_hehe.mp3",
    "audio/Blastwave_FX_Blink.mp3",
    "audio/app_alert_tone_033.mp3",
    "audio/Blastwave_FX_BlinkTwice_BW.59867.mp3",
    "audio/zapsplat_cartoon_character_relieved_sigh_10466.mp3",
};

engine::Rect safeArea;
