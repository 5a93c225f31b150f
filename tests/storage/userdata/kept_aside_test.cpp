// Files kept aside: every save that could not be used stays in the folder under a name of its
// own, however many starts go wrong, up to a small cap that drops the oldest.
#include <gtest/gtest.h>

#include "storage/kept_aside.h"
#include "storage/save_keys.h"
#include "tests/storage/storage_fixture.h"

namespace {

constexpr const char* kOtherKey = "Another-16-bytes";

class KeptAsideTest : public StorageTest {
protected:
    void startWithKey(const char* key) {
        if (key)
            engine::settings::set(FS::kSaveKeySetting, key);
        else
            engine::settings::clearOverrides();
        FS::reloadFileKey();
        restart();
        UserData::getInstance();
    }
    std::vector<std::string> keptNames() const {
        std::vector<std::string> names;
        for (const std::string& kept : FS::keptAside(path("userdata.dat")))
            names.push_back(kept.substr(dir_.size()));
        return names;
    }
};

}  // namespace

// A start with another key moved the good save aside; the next normal start could not read
// the file written with that key, moved it aside too, and overwrote the good one.
TEST_F(KeptAsideTest, StartsWithAnotherKeyNeverOverwriteTheGoodSave) {
    UserData::getInstance()->set_int(640, save_key::money);
    UserData::getInstance()->serialize();
    std::string good = readFile("userdata.dat");

    startWithKey(kOtherKey);
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 0);
    UserData::getInstance()->set_int(5, save_key::money);
    UserData::getInstance()->serialize();
    startWithKey(nullptr);
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 0);

    ASSERT_EQ(keptNames(), (std::vector<std::string>{"userdata.dat.bad.1", "userdata.dat.bad.2"}));
    EXPECT_EQ(readFile("userdata.dat.bad.1"), good);
    for (const std::string& name : keptNames()) {  // each move says where the file went
        auto named = [&](const std::string& line) { return line.find(path(name)) != line.npos; };
        EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(), named), 1) << name;
    }

    std::rename(path("userdata.dat.bad.1").c_str(), path("userdata.dat").c_str());
    restart();  // the player's good save, put back, is whole
    EXPECT_EQ(UserData::getInstance()->get_float(save_key::money, 0), 640.0f);
}

TEST_F(KeptAsideTest, TheOldestGoesOnceTheCapIsReached) {
    writeFile("userdata.dat.bad", "from an older build");  // counts as the oldest
    for (size_t i = 1; i < FS::kMostKeptAside; ++i)
        writeFile("userdata.dat.bad." + std::to_string(i), "earlier " + std::to_string(i));
    writeFile("userdata.dat", "nothing readable");
    UserData::getInstance();

    std::vector<std::string> expected;
    for (size_t i = 1; i <= FS::kMostKeptAside; ++i)
        expected.push_back("userdata.dat.bad." + std::to_string(i));
    EXPECT_EQ(keptNames(), expected);
    EXPECT_EQ(readFile(expected.back()), "nothing readable");
    EXPECT_EQ(readFile("userdata.dat.bad.1"), "earlier 1");
    EXPECT_FALSE(exists("userdata.dat"));
    EXPECT_NE(std::find_if(logLines_.begin(), logLines_.end(),
                           [&](const std::string& line) {
                               return line.rfind(path("userdata.dat.bad removed"), 0) == 0;
                           }),
              logLines_.end());
}

TEST_F(KeptAsideTest, NumbersFollowTheNewestEvenAfterGaps) {
    writeFile("userdata.dat.bad.7", "kept");
    writeFile("userdata.dat.bad.x", "not one of ours");
    writeFile("userdata.dat", "");
    UserData::getInstance();
    EXPECT_EQ(keptNames(), (std::vector<std::string>{"userdata.dat.bad.7", "userdata.dat.bad.8"}));
    EXPECT_TRUE(exists("userdata.dat.bad.x"));
}
