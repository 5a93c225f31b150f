// Every sound the game plays decodes with SDL_mixer (the dummy audio driver in tests).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/assets/pack_fixture.h"

namespace tindra_test {
namespace {

// Opens an SDL_mixer device, decodes each listed sound in full and checks that its playing time in
// seconds lies between two limits. The table supplies paths and limits, the fixture opens and
// closes the device around the test, and the test turns decoded byte counts into seconds. The
// device has to be open before anything loads, because the mixer converts each sound to the
// device's format and the length sum relies on that format.
struct SoundCase {
    const char* file;
    float shortest, longest;  // seconds
};

const SoundCase kSounds[] = {
    {"audio/multimedia_button_click_028.mp3", 0.02f, 0.3f},
    {"audio/little_robot_sound_factory_fantasy_Pickup_Gold_00.mp3", 0.1f, 1},
    {"audio/zapsplat_cartoon_grow_taller.mp3", 0.2f, 2},
    {"audio/sound_design_effect_wind_cold.mp3", 0.3f, 2},
    {"audio/comedy_pop_mouth_finger_002.mp3", 0.03f, 0.5f},
    {"audio/comedy_pop_mouth_finger_001.mp3", 0.03f, 0.5f},
    {"audio/Blastwave_FX_SlipCrash_BW.59875.mp3", 0.2f, 2},
    {"audio/comedy_bubble_pop_003.mp3", 0.03f, 0.5f},
    {"audio/little_robot_sound_factory_Collect_Point_00.mp3", 0.1f, 1.5f},
    {"audio/0477.mp3", 0.1f, 2},
    // The six sounds of the egg animations' "snd" events, in event-number order.
    {"audio/dustyroom_cartoon_jump_spring.mp3", 0.1f, 1},
    {"audio/cartoon_character_high_pitched_voice_says_oh_hehe.mp3", 0.2f, 1.5f},
    {"audio/Blastwave_FX_Blink.mp3", 0.03f, 0.5f},
    {"audio/app_alert_tone_033.mp3", 0.1f, 1},
    {"audio/Blastwave_FX_BlinkTwice_BW.59867.mp3", 0.05f, 0.6f},
    {"audio/zapsplat_cartoon_character_relieved_sigh_10466.mp3", 0.3f, 1.5f},
    // The music channel: the closing jingles and the background loop.
    {"audio/cartoon_fail_strings_trumpet.mp3", 0.8f, 4},
    {"audio/cartoon_success_fanfair.mp3", 0.8f, 4},
    {"audio/mr_clown.mp3", 10, 20},
};

class Sounds : public AssetPack {
protected:
    void SetUp() override {
        AssetPack::SetUp();
        // A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        AssetPack::TearDown();
    }
};

TEST_F(Sounds, EverySoundDecodesToAFittingLength) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The sum below uses the format the device really opened with, which may differ from the one
    // requested.
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    for (const SoundCase& s : kSounds) {
        Mix_Chunk* chunk = Mix_LoadWAV(path(s.file).c_str());
        ASSERT_TRUE(chunk) << s.file << ": " << Mix_GetError();
        // alen counts bytes after conversion. With 44100 Hz, 2 channels and 16 bits a second takes
        // 44100 * 2 * 16 / 8 = 176400 bytes, so a chunk of 88200 bytes lasts 0.5 s.
        float seconds = chunk->alen / float(rate * channels * SDL_AUDIO_BITSIZE(format) / 8);
        EXPECT_GE(seconds, s.shortest) << s.file;
        EXPECT_LE(seconds, s.longest) << s.file;
        Mix_FreeChunk(chunk);
    }
    // Music goes through another loader than effects, so the loop has to open this way as well.
    Mix_Music* music = Mix_LoadMUS(path("audio/mr_clown.mp3").c_str());
    ASSERT_TRUE(music) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    Mix_FreeMusic(music);
}

}  // namespace
}  // namespace tindra_test
