// Every key of the save file: defaults, typed values, groups and invalid keys.
#include <gtest/gtest.h>

#include "storage/save_keys.h"
#include "tests/storage/storage_fixture.h"

using UserDataKeysTest = StorageTest;

TEST_F(UserDataKeysTest, FirstStartGivesEveryDefault) {
    UserData* data = UserData::getInstance();
    EXPECT_TRUE(data->get_bool(save_key::help, save_key::helpDefault));
    EXPECT_TRUE(data->get_bool(save_key::music, save_key::musicDefault));
    EXPECT_TRUE(data->get_bool(save_key::sfx, save_key::sfxDefault));
    EXPECT_EQ(data->get_float(save_key::best, save_key::bestDefault), 0);
    EXPECT_EQ(data->get_float(save_key::total, save_key::totalDefault), 0);
    EXPECT_EQ(data->get_float(save_key::money, save_key::moneyDefault), 0);
    EXPECT_EQ(data->get_int(save_key::egg, save_key::eggDefault), 0);
    engine::String* none = engine::String::create(save_key::purchasedDefault);
    EXPECT_EQ(data->get_string(save_key::purchased, none)->str(), "");
    EXPECT_EQ(data->get_long(save_key::lastGiftTime, save_key::lastGiftTimeDefault), 0);
    EXPECT_EQ(
        data->get_int(save_key::promoOffersKey("Egg Rush 2").c_str(), save_key::promoOffersDefault),
        2);
    EXPECT_FALSE(exists("userdata.dat"));  // reading creates nothing
}

TEST_F(UserDataKeysTest, EveryKeyKeepsItsValueAcrossARestart) {
    UserData* data = UserData::getInstance();
    data->set_bool(false, save_key::help);
    data->set_bool(false, save_key::music);
    data->set_bool(true, save_key::sfx);
    data->set_float(12.3456789f, save_key::best);
    data->set_float(1000.5f, save_key::total);
    data->set_int(150, save_key::money);
    data->set_int(7, save_key::egg);
    data->set_string("0 3 7", save_key::purchased);
    data->set_long(1767225600123LL, save_key::lastGiftTime);
    data->set_int(1, save_key::promoOffersKey("Egg Rush 2").c_str());
    data->serialize();
    restart();

    data = UserData::getInstance();
    EXPECT_FALSE(data->get_bool(save_key::help, true));
    EXPECT_FALSE(data->get_bool(save_key::music, true));
    EXPECT_TRUE(data->get_bool(save_key::sfx, false));
    EXPECT_FLOAT_EQ(data->get_float(save_key::best, 0), 12.3457f);
    EXPECT_FLOAT_EQ(data->get_float(save_key::total, 0), 1000.5f);
    EXPECT_EQ(data->get_float(save_key::money, 0), 150.0f);  // written as int, read as float
    EXPECT_EQ(data->get_int(save_key::egg, 0), 7);
    EXPECT_EQ(data->get_string(save_key::purchased, nullptr)->str(), "0 3 7");
    EXPECT_EQ(data->get_long(save_key::lastGiftTime, 0), 1767225600123LL);
    EXPECT_EQ(data->get_int("EggRush", 2), 1);
}

TEST_F(UserDataKeysTest, FileHoldsOneElementPerKeyInFirstWrittenOrder) {
    UserData* data = UserData::getInstance();
    data->set_int(3, save_key::egg);
    data->set_bool(false, save_key::music);
    data->set_int(4, save_key::egg);  // rewriting keeps the place
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root><egg>4</egg><music>0</music></root>");
}

TEST_F(UserDataKeysTest, StoredTextsThatAreNotNumbersReadAsZero) {
    writeSaveText("<root><money>lots</money><egg>3rd</egg><music>no</music></root>");
    UserData* data = UserData::getInstance();
    EXPECT_EQ(data->get_float(save_key::money, 9), 0);
    EXPECT_EQ(data->get_int(save_key::egg, 9), 3);
    EXPECT_FALSE(data->get_bool(save_key::music, true));
}

TEST_F(UserDataKeysTest, InvalidKeysWriteNothingAndReadTheDefault) {
    UserData* data = UserData::getInstance();
    const char* keys[] = {nullptr, "", "2048", "my game", "a/b", "a>b", "a=b", "-x", "\xc3\xa9t"};
    for (const char* key : keys) {
        data->set_int(5, key);
        data->set_bool(true, key);
        data->set_string("s", key);
        EXPECT_EQ(data->get_int(key, 9), 9);
        EXPECT_EQ(data->getNode(key), nullptr);
    }
    data->set_string(nullptr, save_key::purchased);  // a null value writes nothing
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root></root>");
    EXPECT_EQ(save_key::promoOffersKey("2048"), "");
    EXPECT_EQ(save_key::promoOffersKey("Égg Rush-2!"), "ggRush");
}

TEST_F(UserDataKeysTest, GroupsHoldBoolsPerKey) {
    UserData* data = UserData::getInstance();
    data->serialize();
    std::string before = readSaveText();
    EXPECT_TRUE(data->get_bool_from_array("gold", true, "eggs"));  // missing group
    data->serialize();
    EXPECT_EQ(readSaveText(), before);  // nothing was added

    data->set_bool_to_array(true, "gold", "eggs");
    data->set_bool_to_array(false, "blue", "eggs");
    data->set_bool_to_array(true, "x", "");  // no group to write into
    EXPECT_TRUE(data->get_bool_from_array("gold", false, "eggs"));
    EXPECT_FALSE(data->get_bool_from_array("blue", true, "eggs"));
    EXPECT_TRUE(data->get_bool_from_array("red", true, "eggs"));
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root><eggs><gold>1</gold><blue>0</blue></eggs></root>");
}

TEST_F(UserDataKeysTest, NodesAndRemoval) {
    UserData* data = UserData::getInstance();
    xtree* node = data->getNode("fresh");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(data->getNode("fresh"), node);
    xtree* inner = data->getNode("inner", node);
    EXPECT_EQ(inner->parent, node);
    EXPECT_EQ(data->getNode("x", nullptr), nullptr);
    data->set_int(1, save_key::egg);
    data->remove_node("fresh");
    data->remove_node("absent");
    data->serialize();
    EXPECT_EQ(readSaveText(), "<root><egg>1</egg></root>");
}

TEST_F(UserDataKeysTest, PathIsInTheWritableFolder) {
    EXPECT_EQ(UserData::getInstance()->getPath()->str(), dir_ + "userdata");
    EXPECT_EQ(UserData::getInstance()->getFileName()->str(), "userdata");
}
