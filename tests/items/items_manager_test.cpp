// ItemsManager over a real save file in a temporary writable folder: what "purchased" says,
// and what buying writes back.
#include "items/items_manager.h"

#include <gtest/gtest.h>

#include "storage/user_data.h"
#include "tests/support/temp_writable_folder.h"

namespace {

class ItemsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UserData::resetInstance(); }
    void TearDown() override { UserData::resetInstance(); }

    // "purchased" as a previous run left it in the save file.
    void savedPurchased(const char* text) {
        UserData::getInstance()->set_string(text, "purchased");
        UserData::getInstance()->serialize();
        UserData::resetInstance();
    }
    // What the save file on disk holds now.
    std::string purchasedOnDisk() {
        UserData::resetInstance();
        return UserData::getInstance()->get_string("purchased", engine::String::create("-"))->str();
    }
    static std::vector<int> owned(const ItemsManager& items) {
        std::vector<int> ids;
        for (const Item& item : items.getItems())
            if (item.purchased) ids.push_back(item.id);
        return ids;
    }

    testing_support::TempWritableFolder folder;
};

TEST_F(ItemsManagerTest, TheSavedListGivesTheOwnedEggs) {
    struct Case {
        const char* saved;  // null: no save file at all
        std::vector<int> owned;
    };
    const Case cases[] = {
        {nullptr, {0}},       {"", {0}},
        {"3  3 12", {0, 3}},  // repeats, a double space and an egg that does not exist
        {"0 9 1", {0, 1, 9}}, {"x 5 -2", {0, 5}},  // a token that is not a number reads as 0
        {" 2 ", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no save file");
        if (c.saved) savedPurchased(c.saved);
        ItemsManager items;
        ASSERT_EQ(items.getItems().size(), 10u);
        for (int index = 0; index < 10; ++index)
            EXPECT_EQ(items.getItems()[index].id, index);
        EXPECT_EQ(owned(items), c.owned);
        UserData::resetInstance();
    }
}

TEST_F(ItemsManagerTest, BuyingAnEggWritesTheOwnedListWithSingleSpaces) {
    savedPurchased("3  3 12");
    ItemsManager items;
    items.serialize();
    EXPECT_EQ(purchasedOnDisk(), "0 3");
    items.purchaseItem(7);
    EXPECT_TRUE(items.getItem(7)->purchased);
    EXPECT_EQ(purchasedOnDisk(), "0 3 7");
}

TEST_F(ItemsManagerTest, BuyingTheLastEggOwnsThemAll) {
    savedPurchased("1 2 3 4 5 6 7 8");
    ItemsManager items;
    EXPECT_FALSE(items.isAllEggsPurchased());
    items.purchaseItem(9);
    EXPECT_TRUE(items.isAllEggsPurchased());
    EXPECT_EQ(purchasedOnDisk(), "0 1 2 3 4 5 6 7 8 9");
}

TEST_F(ItemsManagerTest, AnEggThatDoesNotExistIsNoItem) {
    ItemsManager items;
    EXPECT_EQ(items.getItem(10), nullptr);
    EXPECT_EQ(items.getItem(-1), nullptr);
    items.purchaseItem(10);
    EXPECT_EQ(owned(items), std::vector<int>{0});
    EXPECT_EQ(ItemsManager::getInstance(), ItemsManager::getInstance());
}

}  // namespace
