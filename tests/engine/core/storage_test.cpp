// File utilities and user defaults on a real temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_utils.h"
#include "engine/core/user_default.h"
#include "engine_test.h"

namespace engine {
namespace {

class Storage : public test::EngineTest {
protected:
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    FileUtils& files_ = *FileUtils::getInstance();
};

TEST_F(Storage, SearchPathsAreTriedInOrder) {
    write(folder_ + "assets/game.xml", "<assets/>");
    write(folder_ + "override/game.xml", "<override/>");
    write(folder_ + "assets/fonts/PatuaOne.ttf", "font");
    EXPECT_EQ(files_.getSearchPaths(), std::vector<std::string>{folder_ + "assets/"});
    EXPECT_EQ(files_.getStringFromFile("game.xml"), "<assets/>");
    files_.addSearchPath(folder_ + "override", true);
    EXPECT_EQ(files_.getStringFromFile("game.xml"), "<override/>");
    EXPECT_EQ(files_.fullPathForFilename("fonts/PatuaOne.ttf"),
              folder_ + "assets/fonts/PatuaOne.ttf");
    EXPECT_TRUE(files_.isFileExist("fonts/PatuaOne.ttf"));
    EXPECT_TRUE(files_.isFileExist(folder_ + "assets/game.xml"));  // absolute
}

TEST_F(Storage, MissingFilesGiveNothingAndOneNoticeWhileNoticesAreOn) {
    struct Case {
        bool notify;
        int lines;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        logLines_.clear();
        files_.setPopupNotify(c.notify);
        EXPECT_EQ(files_.getStringFromFile("texts.xml"), std::nullopt);
        EXPECT_EQ(logLinesContaining("texts.xml"), c.lines);
        logLines_.clear();
        EXPECT_EQ(files_.getDataFromFile(folder_ + "absent.png"), std::nullopt);
        EXPECT_EQ(files_.fullPathForFilename("absent.png"), "");
        EXPECT_FALSE(files_.isFileExist("absent.png"));  // a question, never a notice
        EXPECT_EQ(logLinesContaining("absent.png"), 2 * c.lines);
    }
}

TEST_F(Storage, AFolderIsNotAFileToRead) {
    std::filesystem::create_directories(folder_ + "assets/animations");
    EXPECT_EQ(files_.getStringFromFile("animations"), std::nullopt);
    EXPECT_EQ(logLinesContaining("animations"), 1);
}

TEST_F(Storage, BinaryReadsAndWritesRoundTrip) {
    std::string bytes("\x00\x01\xff\r\n\x7f", 6);
    std::string path = files_.getWritablePath() + "userdata.dat";
    ASSERT_TRUE(files_.writeStringToFile(bytes, path));
    std::optional<std::vector<unsigned char>> data = files_.getDataFromFile(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_TRUE(files_.writeStringToFile("", path));  // rewritten whole
    EXPECT_EQ(files_.getStringFromFile(path), "");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(files_.removeFile(path));
    EXPECT_FALSE(files_.removeFile(path));
    EXPECT_FALSE(files_.writeStringToFile("x", folder_ + "no/such/folder/file"));
    EXPECT_EQ(logLinesContaining("no/such/folder/file"), 1);
}

TEST_F(Storage, TheWritableFolderIsCreatedOnFirstUse) {
    EXPECT_FALSE(std::filesystem::exists(folder_ + "writable"));
    EXPECT_EQ(files_.getWritablePath(), folder_ + "writable/");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "writable"));
    files_.setWritablePath(folder_ + "elsewhere");
    EXPECT_EQ(files_.getWritablePath(), folder_ + "elsewhere/");
}

TEST_F(Storage, CachedLookupsAreForgottenOnPurge) {
    write(folder_ + "assets/a.png", "1");
    EXPECT_EQ(files_.fullPathForFilename("a.png"), folder_ + "assets/a.png");
    std::filesystem::remove(folder_ + "assets/a.png");
    EXPECT_EQ(files_.fullPathForFilename("a.png"), folder_ + "assets/a.png");  // cached
    files_.purgeCachedEntries();
    files_.setPopupNotify(false);
    EXPECT_EQ(files_.fullPathForFilename("a.png"), "");
}

TEST_F(Storage, UserDefaultsPersistToARealFileAndReadBack) {
    UserDefault* defaults = UserDefault::getInstance();
    EXPECT_FALSE(defaults->getBoolForKey("review"));
    EXPECT_TRUE(defaults->getBoolForKey("review", true));
    defaults->setBoolForKey("velmox_play_login", true);
    defaults->setIntegerForKey("launches", -42);
    defaults->setFloatForKey("volume", 0.1f);
    defaults->setStringForKey("name", "Ёжик \"quoted\"\n");
    ASSERT_TRUE(defaults->flush());
    EXPECT_EQ(UserDefault::getFilePath(), folder_ + "writable/UserDefault.json");

    UserDefault::resetInstance();  // forget everything and read the file again
    defaults = UserDefault::getInstance();
    EXPECT_TRUE(defaults->getBoolForKey("velmox_play_login"));
    EXPECT_EQ(defaults->getIntegerForKey("launches"), -42);
    EXPECT_EQ(defaults->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(defaults->getStringForKey("name"), "Ёжик \"quoted\"\n");
    // Numbers read across their types; text does not read as a number.
    EXPECT_EQ(defaults->getFloatForKey("launches"), -42.0f);
    EXPECT_EQ(defaults->getIntegerForKey("velmox_play_login"), 1);
    EXPECT_EQ(defaults->getIntegerForKey("name", 7), 7);
    EXPECT_EQ(defaults->getStringForKey("launches", "none"), "none");
}

TEST_F(Storage, AFlushThatCannotWriteSaysSo) {
    write(folder_ + "blocker", "a file where the folder should be");
    files_.setWritablePath(folder_ + "blocker");
    UserDefault::getInstance()->setIntegerForKey("launches", 1);
    EXPECT_FALSE(UserDefault::getInstance()->flush());
    EXPECT_GE(logLinesContaining("UserDefault.json"), 1);
}

TEST_F(Storage, UnflushedValuesAreLostAndABrokenFileStartsEmpty) {
    UserDefault::getInstance()->setBoolForKey("review", true);
    UserDefault::resetInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("review"));

    UserDefault::resetInstance();
    write(UserDefault::getFilePath(), "{\"review\": tru");
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("review"));
    EXPECT_EQ(logLinesContaining("UserDefault.json"), 1);
}

}  // namespace
}  // namespace engine
