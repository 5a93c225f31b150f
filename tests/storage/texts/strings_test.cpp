// Looking up texts: current language, then English, then the key itself.
#include <gtest/gtest.h>

#include "tests/storage/texts/texts_fixture.h"

using StringsTest = TextsTest;

TEST_F(StringsTest, TextInTheDeviceLanguage) {
    deviceLanguage("ru");
    Stringss* texts = Stringss::getInstance();
    EXPECT_STREQ(texts->getCurrentLanguage(), "ru");
    EXPECT_STREQ(texts->getString("quit_game"), "Выйти из игры?");
}

TEST_F(StringsTest, FallbacksToEnglishThenToTheKey) {
    deviceLanguage("ru");
    Stringss* texts = Stringss::getInstance();
    EXPECT_STREQ(texts->getString("only_en"), "English only");
    EXPECT_STREQ(texts->getString("empty_ru"), "");  // the element exists: its empty text
    const char* key = "not_in_the_document";
    EXPECT_EQ(texts->getString(key), key);  // the same pointer
    EXPECT_EQ(texts->getString(nullptr), nullptr);

    deviceLanguage("en");
    Stringss::resetInstance();
    texts = Stringss::getInstance();
    const char* ruOnly = "ru_only";
    EXPECT_EQ(texts->getString(ruOnly), ruOnly);  // no English either
}

TEST_F(StringsTest, EntriesAreReadAsParsed) {
    Stringss* texts = Stringss::getInstance();
    texts->setLanguage("en");
    EXPECT_STREQ(texts->getString("twice"), "second");  // the later entry wins
    EXPECT_STREQ(texts->getString("kept"), "  Two lines:\none & two  ");
    EXPECT_STREQ(texts->getString("any_name"), "Entries may have any name");
}

TEST_F(StringsTest, TextInAGivenLanguage) {
    Stringss* texts = Stringss::getInstance();
    EXPECT_STREQ(texts->getString("quit_game", "de"), "Spiel beenden?");
    EXPECT_STREQ(texts->getString("chinese", "zh-Hant"), "繁體");
    EXPECT_EQ(texts->getString("quit_game", "fr"), nullptr);
    EXPECT_EQ(texts->getString("absent", "en"), nullptr);
    EXPECT_EQ(texts->getString(nullptr, "en"), nullptr);
    EXPECT_EQ(texts->getString("quit_game", nullptr), nullptr);
}

TEST_F(StringsTest, SetLanguageSwitchesWithoutChecking) {
    deviceLanguage("en");
    Stringss* texts = Stringss::getInstance();
    texts->setLanguage("de");
    EXPECT_STREQ(texts->getCurrentLanguage(), "de");
    EXPECT_STREQ(texts->getString("quit_game"), "Spiel beenden?");
    texts->setLanguage("xx");
    EXPECT_STREQ(texts->getString("quit_game"), "Quit the game?");
}

TEST_F(StringsTest, MissingTextsDocumentGivesEveryKeyBack) {
    std::filesystem::remove(path("texts.xml"));
    Stringss* texts = Stringss::getInstance();
    const char* key = "quit_game";
    EXPECT_EQ(texts->getString(key), key);
    EXPECT_EQ(texts->getString(key, "en"), nullptr);
}

TEST_F(StringsTest, TableFollowsAReload) {
    Stringss* texts = Stringss::getInstance();
    texts->setLanguage("en");
    EXPECT_STREQ(texts->getString("only_en"), "English only");
    writeFile("texts.xml", "<texts><t id=\"only_en\"><en>Changed</en></t></texts>");
    XmlDB::getInstance()->ReloadAll();
    EXPECT_STREQ(texts->getString("only_en"), "Changed");
    EXPECT_STREQ(texts->getCurrentLanguage(), "en");
    const char* key = "quit_game";
    EXPECT_EQ(texts->getString(key), key);
}

TEST(PluralForms, ByTheLastDigits) {
    struct Case {
        int count;
        const char* form;
    } cases[] = {
        {1, "one"},   {21, "one"},   {101, "one"},  {2, "few"},   {3, "few"},   {4, "few"},
        {22, "few"},  {0, "many"},   {5, "many"},   {11, "many"}, {12, "many"}, {14, "many"},
        {19, "many"}, {111, "many"}, {112, "many"}, {-1, "many"}, {-2, "many"}, {25, "many"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Stringss::getCorrectStr(c.count, "one", "few", "many"), c.form) << c.count;
}
