// The language code chosen from the device's language.
#include <gtest/gtest.h>

#include "tests/storage/texts/texts_fixture.h"

using LanguagesTest = TextsTest;

TEST_F(LanguagesTest, DeviceLanguageGivesItsCode) {
    struct Case {
        const char* deviceTag;
        const char* code;
    } cases[] = {
        {"en", "en"},
        {"zh-Hans", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"fr", "fr"},
        {"it", "it"},
        {"de", "de"},
        {"es", "es"},
        {"nl", "nl"},
        {"ru", "ru"},
        {"ko", "ko"},
        {"ja", "ja"},
        {"pt", "pt"},
        {"tr", "tr"},
        // languages without texts of their own
        {"hu", "en"},
        {"ar", "en"},
        {"pl", "en"},
        {"uk", "en"},
        {"xx", "en"},
    };
    for (const Case& c : cases) {
        deviceLanguage(c.deviceTag);
        Stringss::resetInstance();
        EXPECT_STREQ(Stringss::getInstance()->currentLanguage(), c.code) << c.deviceTag;
        EXPECT_STREQ(Stringss::getInstance()->getCurrentLanguage(), c.code) << c.deviceTag;
    }
}

TEST_F(LanguagesTest, LanguageIsChosenOnceAtStart) {
    deviceLanguage("ru");
    Stringss* texts = Stringss::getInstance();
    deviceLanguage("de");
    EXPECT_STREQ(texts->getCurrentLanguage(), "ru");
    EXPECT_STREQ(texts->currentLanguage(), "de");  // the device's, asked again
}
