// Sound effects and jingles: one sox command each.
#include "tools/assetgen/sounds.h"

#include "tools/assetgen/music.h"
#include "tools/assetgen/sox.h"

namespace assetgen {

namespace {

struct Effect {
    std::string name;
    Args synth;  // everything after the output file
};

// `fade q in stop out` and a peak level: the ending every effect shares.
Args ending(float length, float out, int peak) {
    return {"fade",
            "q",
            "0.004",
            std::to_string(length),
            std::to_string(out),
            "norm",
            std::to_string(peak)};
}

Args join(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Effect> effects() {
    return {
        {"multimedia_button_click_028.mp3",
         join({"synth", "0.05", "sine", "1900-700"}, ending(0.05f, 0.035f, -4))},
        {"little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3",
         join({"synth", "0.07", "square", "988", ":", "synth", "0.3", "square", "1319", "fade", "l",
               "0", "0.3", "0.26"},
              {"norm", "-10"})},
        {"zapsplat_cartoon_grow_taller.mp3",
         join({"synth", "0.8", "sine", "260-1150", "synth", "0.8", "sine", "amod", "16", "40"},
              ending(0.8f, 0.15f, -4))},
        {"sound_design_effect_wind_cold.mp3",
         join({"synth", "1.2", "pinknoise", "sinc", "400-2600", "flanger", "0", "3", "0", "60",
               "1.2", "sine", "50", "lin"},
              ending(1.2f, 0.5f, -5))},
        {"comedy_pop_mouth_finger_002.mp3",
         join({"synth", "0.09", "sine", "1100-260"}, ending(0.09f, 0.07f, -3))},
        {"comedy_pop_mouth_finger_001.mp3",
         join({"synth", "0.08", "sine", "760-200"}, ending(0.08f, 0.06f, -3))},
        {"Blastwave_FX_SlipCrash_BW.59875.mp3",
         join({"synth", "0.3", "sine", "1500-320", ":", "synth", "0.55", "brownnoise", "synth",
               "0.55", "square", "amod", "30", "60"},
              ending(0.55f, 0.45f, -3))},
        {"comedy_bubble_pop_003.mp3",
         join({"synth", "0.07", "sine", "320-1500"}, ending(0.07f, 0.04f, -5))},
        {"little_robot_sound_factory_Collect_Point_00.mp3",
         join(voiceChain({{1046.5f, 0.07f}, {1318.5f, 0.07f}, {1568, 0.07f}, {2093, 0.3f}},
                         "square", 0.2f),
              {"norm", "-10"})},
        {"0477.mp3",  // a cartoon "boing" now and then at a round's end
         join({"synth", "0.7", "sine", "180-90", "synth", "0.7", "sine", "amod", "9", "50"},
              ending(0.7f, 0.4f, -4))},
        {"dustyroom_cartoon_jump_spring.mp3",
         join({"synth", "0.35", "sine", "240-720", "synth", "0.35", "sine", "amod", "24", "45"},
              ending(0.35f, 0.2f, -6))},
        {"cartoon_character_high_pitched_voice_says_oh_hehe.mp3",
         join({"synth",   "0.2",  "square", "640-540",  "lowpass", "1800", ":",      "synth",
               "0.06",    "sine", "0",      ":",        "synth",   "0.09", "square", "900-960",
               "lowpass", "2400", ":",      "synth",    "0.05",    "sine", "0",      ":",
               "synth",   "0.11", "square", "960-1020", "lowpass", "2400"},
              ending(0.51f, 0.06f, -8))},
        {"Blastwave_FX_Blink.mp3",
         join({"synth", "0.07", "sine", "2400-3400"}, ending(0.07f, 0.05f, -12))},
        {"app_alert_tone_033.mp3",
         join({"synth", "0.12", "sine", "880", "fade", "l", "0.004", "0.12", "0.08", ":", "synth",
               "0.3", "sine", "1320", "fade", "l", "0.004", "0.3", "0.26"},
              {"norm", "-8"})},
        {"Blastwave_FX_BlinkTwice_BW.59867.mp3",
         join({"synth", "0.06", "sine",      "2400-3400", "fade", "q",     "0.004", "0.06",
               "0.04",  ":",    "synth",     "0.05",      "sine", "0",     ":",     "synth",
               "0.06",  "sine", "2600-3600", "fade",      "q",    "0.004", "0.06",  "0.04"},
              {"norm", "-12"})},
        {"zapsplat_cartoon_character_relieved_sigh_10466.mp3",
         join({"synth", "0.9", "pinknoise", "band", "800", "500", "tremolo", "5", "30"},
              ending(0.9f, 0.5f, -7))},
    };
}

}  // namespace

std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const Effect& e : effects())
        names.push_back("audio/" + e.name);
    for (const std::string& j : jingleNames())
        names.push_back("audio/" + j);
    return names;
}

bool writeSounds(const std::string& root) {
    for (const Effect& e : effects())
        if (!runSox(join({"-n", "-r", "44100", "-c", "1", "-C", "64", root + "/audio/" + e.name},
                         e.synth)))
            return false;
    return writeMusic(root);
}

}  // namespace assetgen
