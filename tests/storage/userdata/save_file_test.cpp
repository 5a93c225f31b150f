// The save file on disk: what serialize writes, reset, and the repair on load.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/save_keys.h"
#include "tests/storage/storage_fixture.h"

using SaveFileTest = StorageTest;

TEST_F(SaveFileTest, MusicOffIsStoredAsZero) {
    UserData::getInstance()->set_bool(false, save_key::music);
    UserData::getInstance()->serialize();
    EXPECT_EQ(readSaveText(), "<root><music>0</music></root>");
    EXPECT_EQ(readFile("userdata.dat").find("music"), std::string::npos);  // scrambled on disk
    restart();
    EXPECT_FALSE(UserData::getInstance()->get_bool(save_key::music, true));
}

TEST_F(SaveFileTest, ResetWritesAnEmptyRoot) {
    UserData* data = UserData::getInstance();
    data->set_int(500, save_key::money);
    data->set_bool(false, save_key::help);
    data->serialize();
    data->reset();
    EXPECT_EQ(readSaveText(), "<root></root>");
    EXPECT_EQ(data->get_float(save_key::money, 0), 0);
    EXPECT_TRUE(data->get_bool(save_key::help, true));
    restart();
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 0);
}

TEST_F(SaveFileTest, LoadedFileKeepsItsRootAndOrderAndNewKeysFollow) {
    writeSaveText("<save><egg>2</egg><best>3.5</best></save>");
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->get_int(save_key::egg, 0), 2);
    data->set_int(10, save_key::money);
    data->set_float(4.25f, save_key::best);
    data->serialize();
    EXPECT_EQ(readSaveText(), "<save><egg>2</egg><best>4.25</best><money>10</money></save>");
}

TEST_F(SaveFileTest, DigitNamedElementIsDroppedOnLoadAndFileRewritten) {
    writeSaveText("<root><best>7.5</best><2048>2</2048><money>40</money><egg>3</egg></root>");
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->get_float(save_key::best, 0), 7.5f);
    EXPECT_EQ(data->get_float(save_key::money, 0), 40.0f);
    EXPECT_EQ(data->get_int(save_key::egg, 0), 3);
    EXPECT_EQ(readSaveText(), "<root><best>7.5</best><money>40</money><egg>3</egg></root>");
}

TEST_F(SaveFileTest, ValuesBeforeAnUnrepairableFaultRemain) {
    writeSaveText("<root><best>7.5</best><money>40</mon");  // cut off mid-write
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->get_float(save_key::best, 0), 7.5f);
    EXPECT_EQ(data->get_int(save_key::egg, 1), 1);
    data->set_int(2, save_key::egg);
    data->serialize();
    restart();
    data = UserData::getInstance();
    EXPECT_EQ(data->get_float(save_key::best, 0), 7.5f);
    EXPECT_EQ(data->get_int(save_key::egg, 0), 2);
}

TEST_F(SaveFileTest, CheckSavedDataLogsAFaultAndChangesNothing) {
    UserData* data = UserData::getInstance();  // no file yet: nothing to check
    data->checkSavedData();
    EXPECT_TRUE(logLines_.empty());
    std::string broken = "<root><best>1</best><2x>2</2x></root>";
    writeSaveText(broken);
    std::string before = readFile("userdata.dat");
    data->checkSavedData();
    EXPECT_EQ(readFile("userdata.dat"), before);
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(data->get_float(save_key::best, 0), 0);  // the store in memory is untouched
}

// A writable folder named relative to the working directory still finds its own save file,
// never one of the same name among the asset search paths.
TEST_F(SaveFileTest, RelativeWritableFolderKeepsItsSaveAcrossARestart) {
    std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories(path("assets/w"));
    writeFile("assets/w/userdata.dat", scrambled("<root><money>1</money></root>"));
    engine::FileUtils::getInstance()->setSearchPaths({path("assets")});
    engine::FileUtils::getInstance()->setWritablePath("w");
    std::filesystem::create_directory(path("elsewhere"));
    std::filesystem::current_path(path("elsewhere"));  // the folder was resolved when set

    UserData::getInstance()->set_int(70, save_key::money);
    UserData::getInstance()->serialize();
    restart();
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 70.0f);
    EXPECT_EQ(scrambled(readFile("w/userdata.dat")), "<root><money>70</money></root>");
    std::filesystem::current_path(started);
}
