// getTimeString in its three forms: the two clocks as a table, the words form from a texts
// document of known texts and from the game's own texts.
#include "services/time_string.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/stringss.h"
#include "storage/xml_db.h"
#include "tests/support/temp_writable_folder.h"

namespace {

TEST(TimeString, ClockFormsAsATable) {
    struct Case {
        float seconds;
        const char* hundredths;  // format 0
        const char* whole;       // format 1
    };
    const Case cases[] = {
        {83.456f, "00:01:23:45", "00:01:23"},
        {3725, "01:02:05:00", "01:02:05"},
        {360000, "100:00:00:00", "100:00:00"},  // hours are not taken modulo 24
        {0, "00:00:00:00", "00:00:00"},
        {59.99f, "00:00:59:99", "00:00:59"},
        {0.009f, "00:00:00:00", "00:00:00"},  // below a hundredth
        {-1.5f, "00:00:00:00", "00:00:00"},   // a countdown that overshot
        {std::nanf(""), "00:00:00:00", "00:00:00"},
        {1e10f, "596:31:23:64", "596:31:23"},  // the largest whole milliseconds in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(getTimeString(c.seconds, TIME_HOURS_TO_HUNDREDTHS), c.hundredths);
        EXPECT_EQ(getTimeString(c.seconds, TIME_HOURS_TO_SECONDS), c.whole);
    }
}

// A texts document in a temporary assets folder, read by the real texts store.
class WordsFormTest : public ::testing::Test {
protected:
    void useTexts(const std::string& timeFormat) {
        assets.write("texts.xml",
                     "<texts>"
                     "<t id=\"h\"><en>h</en></t>"
                     "<t id=\"m\"><en>min</en></t>"
                     "<t id=\"s\"><en>sec</en></t>"
                     "<t id=\"time_format\"><en>" +
                         timeFormat +
                         "</en></t>"
                         "<t id=\"time_separator\"><en>, </en></t>"
                         "</texts>");
        engine::FileUtils::getInstance()->setSearchPaths({assets.path()});
        XmlDB::resetInstance();
        Stringss::resetInstance();
        Stringss::getInstance()->setLanguage("en");
    }
    void TearDown() override {
        engine::FileUtils::resetInstance();
        XmlDB::resetInstance();
        Stringss::resetInstance();
    }
    testing_support::TempWritableFolder assets;
};

TEST_F(WordsFormTest, PartsAreJoinedBySeparatorAndSecondsAlwaysShow) {
    useTexts("%d %s");
    const std::pair<float, const char*> cases[] = {
        {3605, "1 h, 5 sec"},         // long, no minutes part
        {3725, "1 h, 2 min, 5 sec"},  // long, with minutes
        {83.456f, "1 min, 23 sec"},   // short, with minutes
        {59.9f, "59 sec"},            // short, seconds alone
        {0, "0 sec"},
        {360000, "100 h, 0 sec"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(getTimeString(seconds, TIME_WORDS), text);
}

TEST_F(WordsFormTest, AFormatThatAsksForOtherArgumentsIsNotTrusted) {
    for (const char* bad : {"%s %d", "%d %s %s", "%d", "%n%d %s", "%.3d %s", "%d %s %"}) {
        SCOPED_TRACE(bad);
        useTexts(bad);
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(getTimeString(83, TIME_WORDS), "1 min, 23 sec");
        engine::setLogSink(nullptr);
        EXPECT_FALSE(lines.empty());
    }
    useTexts("%i%%: %-3s");  // other shapes of an int and a text are fine
    EXPECT_EQ(getTimeString(5, TIME_WORDS), "5%: sec");
}

TEST(WordsFormWithTheGameTexts, EveryLanguageGivesItsOwnParts) {
    XmlDB::resetInstance();
    Stringss::resetInstance();
    Stringss* texts = Stringss::getInstance();
    for (const char* language : {"en", "ru", "de", "ja"}) {
        SCOPED_TRACE(language);
        texts->setLanguage(language);
        char hours[128], seconds[128];
        std::snprintf(hours, sizeof hours, texts->getString("time_format"), 1,
                      texts->getString("h"));
        std::snprintf(seconds, sizeof seconds, texts->getString("time_format"), 5,
                      texts->getString("s"));
        std::string expected = std::string(hours) + texts->getString("time_separator") + seconds;
        EXPECT_EQ(getTimeString(3605, TIME_WORDS), expected);
        EXPECT_NE(std::string(hours).find('1'), std::string::npos);
    }
    Stringss::resetInstance();
}

}  // namespace
