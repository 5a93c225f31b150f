// Sound effects: sox synth chains, normalised as a whole.
#include "tools/assetgen/sounds.h"

#include "tools/assetgen/music.h"
#include "tools/assetgen/sox.h"

namespace assetgen {

namespace {

// Holds a table of sound effects as sox arguments and writes each one under its file name. Small
// helpers assemble the arguments: segment makes one faded tone, and chain puts segments one after
// another. Each entry is synthesised and then normalised to its own peak, and the music is written
// last. The list of names is read from the same table, so an effect added there is both listed and
// written.
struct Effect {
    std::string name;
    Args synth;  // the synth chains, joined with ':'
    int peak;    // dBFS of the finished sound
};

// `fade q in stop out`: the soft ends of a sound.
Args ending(float length, float out) {
    // The fade-out counts back from the stop time: ending(0.05, 0.035) fades in over 4 ms and
    // starts fading out at 0.015 s. `length` should match the synth it follows, as the sound is
    // cut there.
    return {"fade", "q", "0.004", std::to_string(length), std::to_string(out)};
}

Args join(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One segment of a chain: `length` seconds of `wave` at `tone` ("880" or a sweep "900-960"),
// with soft ends and any further effects.
Args segment(float length, const std::string& wave, const std::string& tone,
             const Args& more = {}) {
    // The second half of each segment is its fade-out. A sine at tone "0" is silent and serves as
    // a pause between segments.
    return join(join({"synth", std::to_string(length), wave, tone}, more),
                ending(length, length * 0.5f));
}

Args chain(std::initializer_list<Args> segments) {
    Args all;
    for (const Args& s : segments)
        all = join(all.empty() ? all : join(all, {":"}), s);
    return all;
}

// Within a chain, a second synth with "amod" modulates the sound made so far, which gives the
// wobble of the growing and spring sounds. A ":" starts a new chain that plays after the previous
// one. Effects reach only their own chain, so the ending of the slip-and-crash entry matches the
// 0.55 s noise and not the 0.3 s slide before it.
std::vector<Effect> effects() {
    return {
        {"multimedia_button_click_028.mp3",
         join({"synth", "0.05", "sine", "1900-700"}, ending(0.05f, 0.035f)), -4},
        {"little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3",
         chain({segment(0.07f, "square", "988"), segment(0.3f, "square", "1319")}), -10},
        {"zapsplat_cartoon_grow_taller.mp3",
         join({"synth", "0.8", "sine", "260-1150", "synth", "0.8", "sine", "amod", "16", "40"},
              ending(0.8f, 0.15f)),
         -4},
        {"sound_design_effect_wind_cold.mp3",
         join({"synth", "1.2", "pinknoise", "sinc", "400-2600", "flanger", "0", "3", "0", "60",
               "1.2", "sine", "50", "lin"},
              ending(1.2f, 0.5f)),
         -5},
        {"comedy_pop_mouth_finger_002.mp3",
         join({"synth", "0.09", "sine", "1100-260"}, ending(0.09f, 0.07f)), -3},
        {"comedy_pop_mouth_finger_001.mp3",
         join({"synth", "0.08", "sine", "760-200"}, ending(0.08f, 0.06f)), -3},
        {"Blastwave_FX_SlipCrash_BW.59875.mp3",
         join({"synth", "0.3", "sine", "1500-320", ":", "synth", "0.55", "brownnoise", "synth",
               "0.55", "square", "amod", "30", "60"},
              ending(0.55f, 0.45f)),
         -3},
        {"comedy_bubble_pop_003.mp3",
         join({"synth", "0.07", "sine", "320-1500"}, ending(0.07f, 0.04f)), -5},
        {"little_robot_sound_factory_Collect_Point_00.mp3",
         voiceChain({{1046.5f, 0.07f}, {1318.5f, 0.07f}, {1568, 0.07f}, {2093, 0.3f}}, "square",
                    0.2f),
         -10},
        {"0477.mp3",  // a cartoon "boing" now and then at a round's end
         join({"synth", "0.7", "sine", "180-90", "synth", "0.7", "sine", "amod", "9", "50"},
              ending(0.7f, 0.4f)),
         -4},
        {"dustyroom_cartoon_jump_spring.mp3",
         join({"synth", "0.35", "sine", "240-720", "synth", "0.35", "sine", "amod", "24", "45"},
              ending(0.35f, 0.2f)),
         -6},
        {"cartoon_character_high_pitched_voice_says_oh_hehe.mp3",  // "oh!", then "he-he"
         chain(
             {segment(0.2f, "square", "640-540", {"lowpass", "1800"}), segment(0.06f, "sine", "0"),
              segment(0.09f, "square", "900-960", {"lowpass", "2400"}), segment(0.05f, "sine", "0"),
              segment(0.11f, "square", "960-1020", {"lowpass", "2400"})}),
         -8},
        {"Blastwave_FX_Blink.mp3",
         join({"synth", "0.07", "sine", "2400-3400"}, ending(0.07f, 0.05f)), -12},
        {"app_alert_tone_033.mp3",
         chain({segment(0.12f, "sine", "880"), segment(0.3f, "sine", "1320")}), -8},
        {"Blastwave_FX_BlinkTwice_BW.59867.mp3",
         chain({segment(0.06f, "sine", "2400-3400"), segment(0.05f, "sine", "0"),
                segment(0.06f, "sine", "2600-3600")}),
         -12},
        {"zapsplat_cartoon_character_relieved_sigh_10466.mp3",
         join({"synth", "0.9", "pinknoise", "band", "800", "500", "tremolo", "5", "30"},
              ending(0.9f, 0.5f)),
         -7},
    };
}

}  // namespace

// Effects come first in table order, then the jingles, all relative to the output root.
std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const Effect& e : effects())
        names.push_back("audio/" + e.name);
    for (const std::string& j : jingleNames())
        names.push_back("audio/" + j);
    return names;
}

// The "audio" folder must exist beforehand, as neither this loop nor synthesise creates it. The
// first failure stops the run and leaves the files already written in place.
bool writeSounds(const std::string& root) {
    for (const Effect& e : effects())
        if (!synthesise(root + "/audio/" + e.name, e.synth, {"norm", std::to_string(e.peak)}))
            return false;
    return writeMusic(root);
}

}  // namespace assetgen
