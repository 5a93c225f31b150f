// texts.xml has every text key in all thirteen languages; game.xml is there; the fonts open
// and carry the glyphs the labels need.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/media/sprite_frame_cache.h"
#include "tests/assets/pack_fixture.h"

namespace tindra_test {
namespace {

const char* const kKeys[] = {"play_new_game",  "quit_game",  "no",        "yes", "achievements",
                             "leaderboards",   "h",          "m",         "s",   "time_format",
                             "time_separator", "gift_ready", "share_text"};
const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "fr", "it", "de", "es",
                                  "nl", "ru",      "ko",      "ja", "pt", "tr"};

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A small reader for the shape of texts.xml: entries with an "id", one element per language.
std::map<std::string, std::map<std::string, std::string>> readTexts(const std::string& xml) {
    std::map<std::string, std::map<std::string, std::string>> texts;
    size_t at = 0;
    while ((at = xml.find(" id=\"", at)) != std::string::npos) {
        size_t idEnd = xml.find('"', at + 5);
        std::string id = xml.substr(at + 5, idEnd - at - 5);
        size_t entryEnd = xml.find("</text>", idEnd);
        for (const char* lang : kLanguages) {
            std::string open = std::string("<") + lang + ">",
                        close = std::string("</") + lang + ">";
            size_t from = xml.find(open, idEnd), to = xml.find(close, idEnd);
            if (from < entryEnd && to < entryEnd)
                texts[id][lang] = xml.substr(from + open.size(), to - from - open.size());
        }
        at = idEnd;
    }
    return texts;
}

TEST_F(AssetPack, EveryTextKeyHasEveryLanguage) {
    auto texts = readTexts(readAll(path("texts.xml")));
    for (const char* key : kKeys)
        for (const char* lang : kLanguages) {
            auto entry = texts.find(key);
            ASSERT_NE(entry, texts.end()) << key;
            auto text = entry->second.find(lang);
            ASSERT_NE(text, entry->second.end()) << key << " " << lang;
            EXPECT_FALSE(text->second.empty()) << key << " " << lang;
        }
}

TEST_F(AssetPack, FormatTextsTakeTheArgumentsTheGameGives) {
    auto texts = readTexts(readAll(path("texts.xml")));
    for (const char* lang : kLanguages) {
        // An integer, then a unit word; the share text gets the best time as text.
        const std::string& time = texts["time_format"][lang];
        EXPECT_LT(time.find("%d"), time.find("%s")) << lang;
        EXPECT_EQ(time.find('%', time.find("%s") + 1), std::string::npos) << lang;
        const std::string& share = texts["share_text"][lang];
        EXPECT_NE(share.find("%s"), std::string::npos) << lang;
        EXPECT_EQ(share.find('%'), share.find("%s")) << lang;
        EXPECT_EQ(share.find('%', share.find("%s") + 1), std::string::npos) << lang;
    }
    EXPECT_NE(readAll(path("game.xml")).find("<game"), std::string::npos);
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

TEST_F(AssetPack, NewBestCrownsFitBesideTheRoundClockOnTheNarrowestScreen) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* clock = TTF_OpenFont(path("fonts/ScienceFair.ttf").c_str(), 120);
    ASSERT_TRUE(clock);
    int width = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(clock, "00:00:00:00", &width, &height), 0);
    TTF_CloseFont(clock);
    TTF_Quit();
    loadGameAtlases();
    // Each crown sits 15 points beyond an end of the centred label.
    float crown = engine::SpriteFrameCache::getInstance()
                      ->getSpriteFrameByName("crown_big.png")
                      ->getOriginalSize()
                      .width;
    EXPECT_LE(width + 2 * (crown + 15), 1125);
}

}  // namespace
}  // namespace tindra_test
