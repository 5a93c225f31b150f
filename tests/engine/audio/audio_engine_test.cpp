// The audio engine: the silent back-end's record of calls, and the SDL_mixer back-end on
// SDL's dummy driver with real sound files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../asset_folder.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_audio_engine.h"
#include "engine/audio/silent_audio_engine.h"

namespace engine {
namespace {

// Checks the two implementations of the audio interface and the global slot that holds the one in
// use. The silent engine is judged by the text record it keeps of its calls and by the music state
// it reports. The SDL_mixer engine plays generated WAV files from a temporary asset folder, and
// the folder's captured log shows how often it complains. In both, a play call answers with a
// number, and the SDL_mixer engine returns 0 when nothing could be played.
TEST(SilentAudioEngine, RecordsEveryCallInOrder) {
    SilentAudioEngine audio;
    audio.stopAllEffects();
    audio.stopBackgroundMusic(false);
    audio.preloadEffect("audio/click.mp3");
    audio.preloadBackgroundMusic("audio/music.mp3");
    audio.playBackgroundMusic("audio/music.mp3", true);
    // The two handles must differ from each other and from 0, so a caller can tell a started
    // effect from a failed one even on the silent engine.
    unsigned first = audio.playEffect("audio/click.mp3", false, 1, 0, 1);
    unsigned second = audio.playEffect("audio/pop.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic(true);

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.callLines(), (std::vector<std::string>{
                                     "stopAllEffects",
                                     "stopBackgroundMusic release=0",
                                     "preloadEffect audio/click.mp3",
                                     "preloadBackgroundMusic audio/music.mp3",
                                     "playBackgroundMusic audio/music.mp3 loop=1",
                                     "playEffect audio/click.mp3 loop=0 pitch=1 pan=0 gain=1",
                                     "playEffect audio/pop.mp3 loop=1 pitch=1.5 pan=-0.5 gain=0.25",
                                     "pauseAllEffects",
                                     "pauseBackgroundMusic",
                                     "resumeAllEffects",
                                     "resumeBackgroundMusic",
                                     "stopBackgroundMusic release=1",
                                 }));
    EXPECT_EQ(audio.effectsPlayed(),
              (std::vector<std::string>{"audio/click.mp3", "audio/pop.mp3"}));
}

// Pause and resume only count while music is current: resuming after a pause with nothing playing
// stays silent, and paused music reports that it is not playing.
TEST(SilentAudioEngine, KeepsTheMusicStateLikeAPlayer) {
    SilentAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();  // nothing plays: resuming must not start anything
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("a.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("b.mp3", false);  // replaces the music
    EXPECT_EQ(audio.currentMusic(), "b.mp3");
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(AudioEngine, IsSilentUntilABackEndIsInstalled) {
    // Clearing the slot first makes the result independent of what earlier tests installed;
    // getInstance then has to supply a silent engine by itself, which the cast confirms.
    AudioEngine::setInstance(nullptr);
    auto* silent = dynamic_cast<SilentAudioEngine*>(AudioEngine::getInstance());
    ASSERT_NE(silent, nullptr);
    AudioEngine::getInstance()->playEffect("x.mp3");
    EXPECT_EQ(silent->effectsPlayed(), std::vector<std::string>{"x.mp3"});

    auto replacement = std::make_unique<SilentAudioEngine>();
    // The raw pointer is taken before the move, since replacement is null afterwards.
    SilentAudioEngine* installed = replacement.get();
    AudioEngine::setInstance(std::move(replacement));
    EXPECT_EQ(AudioEngine::getInstance(), installed);
    // Leaves the slot empty, so the engine installed here does not reach later tests.
    AudioEngine::setInstance(nullptr);
}

// The dummy driver (set by the test command) opens like a real device.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    // As a fixture member the folder is made before the test body and destroyed after it, so it
    // outlives the engine each test creates locally and captures what that engine logs.
    testing::AssetFolder assets;
};

TEST_F(SdlAudioEngineTest, PlaysRealFilesOnTheDevice) {
    assets.writeWav("audio/beep.wav", 0.5f);
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.isAvailable());
    // Names are relative to the search path, so the engine finds the file through the asset
    // folder.
    audio.preloadEffect("audio/beep.wav");
    EXPECT_NE(audio.playEffect("audio/beep.wav", false, 1, 0.5f, 0.8f), 0u);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();

    // The same file serves as effect and as music, which are loaded and controlled separately.
    audio.playBackgroundMusic("audio/beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("audio/beep.wav", false);  // still loaded after the stop
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    // Failed loads log a line, as the next test shows, so an empty log means that both kinds of
    // load succeeded.
    EXPECT_TRUE(assets.logLines().empty());
}

TEST_F(SdlAudioEngineTest, AMissingOrBrokenSoundLogsOnceAndStaysSilent) {
    assets.write("audio/broken.mp3", "not a sound at all");
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.isAvailable());
    // The preload already fails and logs; the play call after it must return 0 without logging
    // again, so the failure has to be remembered.
    audio.preloadEffect("audio/missing.mp3");
    EXPECT_EQ(audio.playEffect("audio/missing.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("audio/broken.mp3", false, 1, 0, 1), 0u);
    audio.playBackgroundMusic("audio/missing_music.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Five failing calls would be too many lines: the missing effect is tried twice but counts
    // once, then come the broken file and the missing music, three in all.
    ASSERT_EQ(assets.logLines().size(), 3u);
    EXPECT_NE(assets.logLines()[0].find("audio/missing.mp3"), std::string::npos);
    EXPECT_NE(assets.logLines()[1].find("audio/broken.mp3"), std::string::npos);
    EXPECT_NE(assets.logLines()[2].find("audio/missing_music.mp3"), std::string::npos);
}

TEST_F(SdlAudioEngineTest, WithoutADeviceItLogsOnceAndRunsOnSilently) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the setenv below may invalidate the pointer from getenv.
    std::string previous = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        // The file exists and is valid, so the 0 returned below can only come from the absent
        // device. The inner block destroys the engine before the driver variable is restored.
        assets.writeWav("audio/beep.wav", 0.1f);
        SdlAudioEngine audio;
        EXPECT_FALSE(audio.isAvailable());
        EXPECT_EQ(audio.playEffect("audio/beep.wav", false, 1, 0, 1), 0u);
        audio.playBackgroundMusic("audio/beep.wav", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // Control calls without a device must do nothing and add no log line; the count after the
        // block covers them too.
        audio.pauseAllEffects();
        audio.stopBackgroundMusic(true);
    }
    // A variable that was not set is removed rather than set to an empty string, so later tests
    // see the environment as it was.
    if (driver)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(assets.logLines().size(), 1u);
    EXPECT_NE(assets.logLines()[0].find("silent"), std::string::npos) << assets.logLines()[0];
}

}  // namespace
}  // namespace engine
