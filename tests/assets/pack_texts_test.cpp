// texts.xml has every text key in all thirteen languages, read by the game's text table;
// game.xml loads; the fonts open and carry the glyphs the labels need.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/media/sprite_frame_cache.h"
#include "storage/stringss.h"
#include "storage/xml_db.h"
#include "tests/assets/pack_fixture.h"

namespace tindra_test {
namespace {

const char* const kKeys[] = {"play_new_game",  "quit_game",  "no",        "yes", "achievements",
                             "leaderboards",   "h",          "m",         "s",   "time_format",
                             "time_separator", "gift_ready", "share_text"};
const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "fr", "it", "de", "es",
                                  "nl", "ru",      "ko",      "ja", "pt", "tr"};

// texts.xml read by the game's own text table.
class Texts : public AssetPack {
protected:
    void SetUp() override {
        AssetPack::SetUp();
        XmlDB::resetInstance();
        Stringss::resetInstance();
    }
    void TearDown() override {
        Stringss::resetInstance();
        XmlDB::resetInstance();
        AssetPack::TearDown();
    }
    static std::string text(const char* key, const char* language) {
        const char* t = Stringss::getInstance()->getString(key, language);
        return t ? t : "";
    }
};

TEST_F(Texts, EveryTextKeyHasEveryLanguage) {
    for (const char* key : kKeys)
        for (const char* lang : kLanguages)
            EXPECT_NE(text(key, lang), "") << key << " " << lang;
}

TEST_F(Texts, FormatTextsTakeTheArgumentsTheGameGives) {
    for (const char* lang : kLanguages) {
        // An integer, then a unit word; the share text gets the best time as text.
        std::string time = text("time_format", lang);
        EXPECT_LT(time.find("%d"), time.find("%s")) << lang;
        EXPECT_EQ(time.find('%', time.find("%s") + 1), std::string::npos) << lang;
        std::string share = text("share_text", lang);
        EXPECT_NE(share.find("%s"), std::string::npos) << lang;
        EXPECT_EQ(share.find('%'), share.find("%s")) << lang;
        EXPECT_EQ(share.find('%', share.find("%s") + 1), std::string::npos) << lang;
    }
    EXPECT_TRUE(XmlDB::getInstance()->getDoc(XML_DB_GAME));
}

TEST_F(AssetPack, FontsOpenWithTheGlyphsTheLabelsNeed) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* slab = TTF_OpenFont(path("fonts/PatuaOne.ttf").c_str(), 40);
    TTF_Font* clock = TTF_OpenFont(path("fonts/ScienceFair.ttf").c_str(), 40);
    ASSERT_TRUE(slab);
    ASSERT_TRUE(clock);
    // Latin and Cyrillic for the interface; digits and ':' for the round clock.
    for (Uint32 c : {Uint32('A'), Uint32('z'), Uint32('+'), Uint32('!'), Uint32(0x0416),
                     Uint32(0x044F), Uint32(0x0451), Uint32(0x00E9), Uint32(0x011F)})
        EXPECT_TRUE(TTF_GlyphIsProvided32(slab, c)) << std::hex << c;
    for (Uint32 c : {Uint32('0'), Uint32('5'), Uint32('9'), Uint32(':')})
        EXPECT_TRUE(TTF_GlyphIsProvided32(clock, c)) << std::hex << c;
    TTF_CloseFont(slab);
    TTF_CloseFont(clock);
    TTF_Quit();
}

// The width of `text` in a font of the pack at `size` points.
int textWidth(const std::string& font, int size, const char* text) {
    TTF_Font* f = TTF_OpenFont(font.c_str(), size);
    int width = 0, height = 0;
    if (!f || TTF_SizeUTF8(f, text, &width, &height) != 0) width = 1 << 20;
    if (f) TTF_CloseFont(f);
    return width;
}

float frameWidth(const char* name) {
    return engine::SpriteFrameCache::getInstance()
        ->getSpriteFrameByName(name)
        ->getOriginalSize()
        .width;
}

TEST_F(AssetPack, LabelsFitTheFramesTheyAreDrawnOn) {
    ASSERT_EQ(TTF_Init(), 0);
    loadGameAtlases();
    std::string slab = path("fonts/PatuaOne.ttf"), clock = path("fonts/ScienceFair.ttf");
    // The new-best crowns sit 15 points beyond each end of the centred round clock.
    EXPECT_LE(textWidth(clock, 120, "00:00:00:00") + 2 * (frameWidth("crown_big.png") + 15), 1125);
    // The gift countdown is centred on its badge.
    for (const char* text : {"00:00:00", "READY!", "OFFLINE"})
        EXPECT_LE(textWidth(slab, 45, text) + 40, frameWidth("time.png")) << text;
    // "+60" runs from 5 points left of the video button's middle to the coin at 0.85 × width.
    float video = frameWidth("video.png");
    EXPECT_LE(video / 2 - 5 + textWidth(slab, 52, "+60"),
              video * 0.85f - frameWidth("coin.png") / 4);
    TTF_Quit();
}

}  // namespace
}  // namespace tindra_test
