// Save files made by a careful attacker or a broken disk: whatever is in the file, the game
// starts, reads what can be read, keeps the rest recoverable, and saves and restarts cleanly.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>

#include "storage/kept_aside.h"
#include "storage/save_keys.h"
#include "tests/storage/storage_fixture.h"

namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;
using Floats = std::vector<std::pair<const char*, float>>;

struct CraftedCase {
    const char* what;
    std::string (*bytes)();  // the file on disk
    Texts survive;           // keys whose stored text must read back unchanged, before and
                             // after the game's own save
    Floats floats;           // what get_float gives for these keys, with the default -1
    bool originalKept;       // the file's exact bytes must be kept aside
};

void PrintTo(const CraftedCase& c, std::ostream* os) {
    *os << c.what;
}

std::string scrambledText(const std::string& text) {
    return scrambledWith(text, FS::fileKey().data());
}

std::string utf16le(const std::string& ascii) {
    std::string bytes = "\xff\xfe";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string deep(size_t levels, bool closed) {
    std::string text = "<root><money>5</money>";
    text.reserve(text.size() + levels * 7 + 7);
    for (size_t i = 0; i < levels; ++i)
        text += "<a>";
    for (size_t i = 0; closed && i < levels; ++i)
        text += "</a>";
    return text + (closed ? "</root>" : "");
}

const CraftedCase kCrafted[] = {
    {"NaN and infinite floats read as their defaults",
     [] {
         return scrambledText(
             "<root><best>nan</best><total>-inf</total><money>1e39</money><egg>3</egg></root>");
     },
     {{save_key::egg, "3"}},
     {{save_key::best, -1}, {save_key::total, -1}, {save_key::money, -1}},
     false},
    {"huge and negative numbers",
     [] {
         return scrambledText(
             "<root><money>99999999999999999999</money><best>-5</best><egg>-2147483649</egg>"
             "<lastGiftTime>-9223372036854775809</lastGiftTime><total>3e38</total></root>");
     },
     {{save_key::egg, "-2147483649"}, {save_key::lastGiftTime, "-9223372036854775809"}},
     {{save_key::best, -5}, {save_key::total, 3e38f}, {save_key::money, 1e20f}},
     false},
    {"100,000 attributes on the root",
     [] {
         std::string text = "<root";
         for (int i = 0; i < 100000; ++i)
             text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
         return scrambledText(text + "><egg>4</egg></root>");
     },
     {{save_key::egg, "4"}},
     {},
     false},
    {"an element named with a digit and no end tag",
     [] {
         return scrambledText(
             "<root><best>7.5</best><9z>2<total>100</total><purchased>1 2</purchased>"
             "<egg>2</egg></root>");
     },
     {},
     {{save_key::best, 7.5f}},
     true},
    {"random bytes",
     [] {
         std::mt19937 random(11);
         std::string bytes(4096, '\0');
         for (char& byte : bytes)
             byte = char(random());
         return bytes;
     },
     {},
     {{save_key::best, -1}},
     true},
    {"a save written with another key",
     [] {
         return scrambledWith("<root><best>42.5</best><money>900</money></root>",
                              reinterpret_cast<const unsigned char*>("Another-16-bytes"));
     },
     {},
     {{save_key::best, -1}, {save_key::money, -1}},
     true},
    {"UTF-16 text",
     [] { return scrambledText(utf16le("<root><purchased>1 2</purchased><egg>5</egg></root>")); },
     {{save_key::purchased, "1 2"}, {save_key::egg, "5"}},
     {},
     false},
    {"1,000,000 levels deep",
     [] { return scrambledText(deep(1000000, true)); },
     {{save_key::money, "5"}},
     {},
     false},
    {"1,000,000 levels deep, never closed",
     [] { return scrambledText(deep(1000000, false)); },
     {{save_key::money, "5"}},
     {},
     true},
};

class CraftedSaveTest : public StorageTest, public ::testing::WithParamInterface<CraftedCase> {
protected:
    void expectValues(const CraftedCase& c) {
        UserData* data = UserData::getInstance();
        for (const auto& [key, text] : c.survive)
            EXPECT_STREQ(data->get_string(key, nullptr)->getCString(), text) << key;
        for (const auto& [key, value] : c.floats)
            EXPECT_EQ(data->get_float(key, -1), value) << key;
    }
};

}  // namespace

TEST_P(CraftedSaveTest, WhatCanBeReadSurvivesAndTheRestStaysRecoverable) {
    const CraftedCase& c = GetParam();
    std::string bytes = c.bytes();
    writeFile("userdata.dat", bytes);
    expectValues(c);
    EXPECT_EQ(keptAsideByteForByte(bytes), c.originalKept);

    std::string offers = save_key::promoOffersKey("Other Game");
    UserData::getInstance()->set_int(1, offers.c_str());  // the game saves again
    UserData::getInstance()->serialize();
    restart();
    logLines_.clear();
    expectValues(c);
    EXPECT_EQ(UserData::getInstance()->get_int(offers.c_str(), 2), 1);
    EXPECT_EQ(logLines_, std::vector<std::string>{});  // our own file reads without a fault
    EXPECT_EQ(keptAsideByteForByte(bytes), c.originalKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, CraftedSaveTest, ::testing::ValuesIn(kCrafted));

using BestTimeTest = StorageTest;

// A saved NaN made every "better than the best" comparison false: no best time was ever
// saved again.
TEST_F(BestTimeTest, ASavedNaNBestIsBeatenByTheNextRound) {
    writeSaveText("<root><best>nan</best></root>");
    UserData* data = UserData::getInstance();
    float round = 12.5f;
    if (round > data->get_float(save_key::best, save_key::bestDefault))
        data->set_float(round, save_key::best);
    data->serialize();
    restart();
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::best, 0), 12.5f);
}

TEST_F(BestTimeTest, NonFiniteFloatsAreNeverWritten) {
    UserData* data = UserData::getInstance();
    data->set_float(3.5f, save_key::best);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()})
        data->set_float(bad, save_key::best);
    data->set_float(std::numeric_limits<float>::quiet_NaN(), save_key::total);
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root><best>3.5</best></root>");
    EXPECT_EQ(logLines_.size(), 4u);
}
