// The egg shop on the real scene: what each cell shows, buying and selecting eggs with the
// playing egg swapped at once, the press highlight, scrolling, the shop button's pulse, and
// tampered saves and stray taps that must leave a sane shop.
#include <set>
#include <sstream>

#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/table_view.h"
#include "items/items_manager.h"
#include "scene/static_tables.h"
#include "tests/scene/scene_fixture.h"

namespace {
constexpr const char* kClickSound = "audio/multimedia_button_click_028.mp3";
constexpr const char* kPurchaseSound = "audio/little_robot_sound_factory_Collect_Point_00.mp3";
constexpr int kMoreEggsCell = 10;

class ShopTest : public SceneFixture {
protected:
    void openShop() { tapNode(scene().shopButton); }
    // Scrolls the cell's row to the top of the table (as far as it goes) and returns it.
    engine::TableViewCell* cell(int index) {
        engine::TableView* table = scene().eggsTable;
        float top = table->rectForIndex(index).getMaxY();
        table->setScrollOffset(table->getScrollOffset() + table->getViewSize().height - top);
        engine::TableViewCell* built = table->cellAtIndex(index);
        EXPECT_NE(built, nullptr) << "cell " << index;
        return built;
    }
    engine::Node* itemFrame(int index) {
        return cell(index)->getChildByTag(101)->getChildByTag(100);
    }
    void tapCell(int index) { tapNode(cell(index)); }
    bool isMarked(int index) {
        engine::Node* frame = itemFrame(index);  // first: it may build the cell
        return scene().selectionMark->getParent() == frame;
    }
    // The middle of a cell where it stands now, scrolled in or not.
    engine::Vec2 middleOfCell(int index) {
        engine::TableView* table = scene().eggsTable;
        engine::Rect rect = table->rectForIndex(index);
        return table->convertToWorldSpace({rect.getMidX(), rect.getMidY()});
    }
    bool isLocked(int index) {
        engine::Node* frame = itemFrame(index);
        auto* price = dynamic_cast<engine::Label*>(frame->getChildByTag(201));
        return showsFrame(frame->getChildByTag(200), "lock.png") && price &&
               price->getString() == "200" && showsFrame(frame->getChildByTag(202), "coin.png");
    }
    bool showsEgg(int index) {
        engine::Node* frame = itemFrame(index);
        return showsFrame(frame->getChildByTag(200),
                          std::string("iaps/") + animations[index] + ".png") &&
               !frame->getChildByTag(201) && !frame->getChildByTag(202);
    }
    std::vector<std::string> eggEvents() const {
        std::vector<std::string> events;
        for (const std::string& line : activity->calls())
            if (line.rfind("logEvent(Egg, ", 0) == 0) events.push_back(line);
        return events;
    }
};

TEST_F(ShopTest, ANewPlayerSeesTheFirstEggSelectedAndNineLocked) {
    HelloWorld& s = launch();
    openShop();
    EXPECT_EQ(s.eggsTable->getNumberOfCells(), 11);
    EXPECT_EQ(s.eggsTable->getColumns(), 2);
    EXPECT_TRUE(showsEgg(0));
    EXPECT_TRUE(isMarked(0));
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(isLocked(i)) << "egg " << i;
    engine::Node* last = itemFrame(kMoreEggsCell);
    ASSERT_EQ(last->getChildren().size(), 1u);
    auto* text = dynamic_cast<engine::Label*>(last->getChildren()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "MORE\nEGGS\nCOMING\nSOON!");
    EXPECT_EQ(text->getStringNumLines(), 4);
    EXPECT_EQ(text->getPosition(), engine::Vec2(190, 230));  // the middle of "item.png"
}

TEST_F(ShopTest, With199CoinsALockedEggStaysLocked) {
    saveInt("money", 199);
    HelloWorld& s = launch();
    openShop();
    audio->clear();
    tapCell(3);
    EXPECT_EQ(s.money, 199);
    EXPECT_EQ(s.eggIndex, 0);
    EXPECT_TRUE(isLocked(3));
    EXPECT_TRUE(isMarked(0));
    EXPECT_EQ(s.eggArmature->getArmatureName(), "purple_nibbler");
    EXPECT_TRUE(eggEvents().empty());
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{kClickSound});
}

TEST_F(ShopTest, With200CoinsAnEggIsBoughtSelectedAndPlayedAtOnce) {
    saveInt("money", 200);
    HelloWorld& s = launch();
    openShop();
    std::set<engine::ParticleSystem*> oldParticles(s.explosionParticles.begin(),
                                                   s.explosionParticles.end());
    audio->clear();
    tapCell(3);
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.moneyLabel->getString(), "0");
    EXPECT_EQ(s.eggIndex, 3);
    EXPECT_TRUE(showsEgg(3));
    EXPECT_TRUE(isMarked(3));
    EXPECT_TRUE(showsEgg(0));
    EXPECT_EQ(s.eggArmature->getArmatureName(), "blue_cyclops");
    EXPECT_EQ(s.egg->getPosition(), s.eggHome);
    ASSERT_EQ(s.explosionParticles.size(), 4u);
    for (engine::ParticleSystem* particles : s.explosionParticles)
        EXPECT_EQ(oldParticles.count(particles), 0u);
    EXPECT_EQ(eggEvents(), (std::vector<std::string>{"logEvent(Egg, Purchase, blue_cyclops)",
                                                     "logEvent(Egg, Select, blue_cyclops)"}));
    EXPECT_EQ(audio->effectsPlayed(), (std::vector<std::string>{kClickSound, kPurchaseSound}));

    // Everything is saved: a restart plays the bought egg and shows it selected.
    HelloWorld& again = relaunch();
    EXPECT_EQ(again.money, 0);
    EXPECT_EQ(again.eggArmature->getArmatureName(), "blue_cyclops");
    openShop();
    EXPECT_TRUE(isMarked(3));
    EXPECT_TRUE(showsEgg(3));
}

TEST_F(ShopTest, SelectingAnOwnedEggMovesTheMarkAndCostsNothing) {
    saveInt("money", 500);
    saveString("purchased", "0 2");
    HelloWorld& s = launch();
    openShop();
    tapCell(2);
    EXPECT_EQ(s.eggIndex, 2);
    EXPECT_EQ(s.money, 500);
    EXPECT_TRUE(isMarked(2));
    EXPECT_TRUE(showsEgg(0));
    EXPECT_EQ(s.eggArmature->getArmatureName(), "chicken_egg");
    EXPECT_EQ(eggEvents(), std::vector<std::string>{"logEvent(Egg, Select, chicken_egg)"});

    // The selected egg and the last cell only click.
    engine::Armature* playing = s.eggArmature;
    audio->clear();
    tapCell(2);
    tapCell(kMoreEggsCell);
    EXPECT_EQ(s.eggArmature, playing);
    EXPECT_EQ(eggEvents().size(), 1u);
    EXPECT_EQ(audio->effectsPlayed(), (std::vector<std::string>{kClickSound, kClickSound}));
}

TEST_F(ShopTest, APressedCellShrinksUntilTheFingerLeavesOrLifts) {
    HelloWorld& s = launch();
    openShop();
    engine::Node* frame = itemFrame(1);
    engine::Vec2 centre = cell(1)->convertToWorldSpace({210, 250});
    press(centre, 3);
    frames(1);
    EXPECT_FLOAT_EQ(frame->getScale(), 0.9f);
    lift(centre, 3);
    frames(1);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);

    press(centre, 3);
    frames(1);
    move(centre + engine::Vec2(0, 80), 3);  // a drag: the press gives way to scrolling
    frames(1);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    lift(centre + engine::Vec2(0, 80), 3);
    frames(1);
    EXPECT_EQ(s.eggIndex, 0);
}

TEST_F(ShopTest, TheListScrollsWithADragAndFlingsOnAfterIt) {
    HelloWorld& s = launch();
    openShop();
    engine::TableView* table = s.eggsTable;
    ASSERT_GT(table->getMaxScrollOffset(), 0);
    engine::Vec2 at = table->convertToWorldSpace({table->getViewSize().width / 2, 300});
    press(at, 3);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
        move(at + engine::Vec2(0, 40.0f * i), 3);
        frames(1);
    }
    lift(at + engine::Vec2(0, 160), 3);
    frames(1);
    float released = table->getScrollOffset();
    EXPECT_GT(released, 100);
    frames(10);
    EXPECT_GT(table->getScrollOffset(), released);  // flung on
    frames(180);
    float settled = table->getScrollOffset();
    frames(1);
    EXPECT_EQ(table->getScrollOffset(), settled);
    EXPECT_LE(settled, table->getMaxScrollOffset());
    EXPECT_EQ(s.eggIndex, 0);  // a drag is no tap
}

TEST_F(ShopTest, OnceEveryEggIsOwnedTheShopButtonNoLongerPulses) {
    saveInt("money", 400);
    saveString("purchased", "0 1 2 3 4 5 6 7 8");
    HelloWorld& s = launch();
    frames(10);
    ASSERT_GT(s.shopButton->getNumberOfRunningActions(), 0u);
    openShop();
    EXPECT_EQ(s.shopButton->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(s.shopButton->getScale(), 1);  // not left half-grown
    tapCell(9);
    ASSERT_EQ(s.money, 200);
    ASSERT_TRUE(ItemsManager::getInstance()->isAllEggsPurchased());

    HelloWorld& again = relaunch();
    EXPECT_EQ(again.money, 200);
    EXPECT_EQ(again.shopButton->getNumberOfRunningActions(), 0u);
}

TEST_F(ShopTest, TapsDuringARoundOpenNothing) {
    saveBool("help", false);
    saveInt("money", 400);
    HelloWorld& s = launch();
    startRound();
    tapNode(s.shopButton);  // a second finger while the buttons slide away
    tapNode(s.helpButton);
    EXPECT_FALSE(s.shopLayer->isVisible());
    EXPECT_TRUE(s.gameLayer->isVisible());
    EXPECT_FALSE(s.help);
    followEgg(1);
    EXPECT_TRUE(s.running);
    tap(s.eggsTable->convertToWorldSpace({100, 100}));  // where the hidden cells are
    EXPECT_EQ(s.eggIndex, 0);
    EXPECT_TRUE(eggEvents().empty());
}

TEST_F(ShopTest, FingersPressedInOneFrameBuyOneEggAndStartNoRound) {
    saveInt("money", 400);
    HelloWorld& s = launch();
    openShop();
    engine::Vec2 first = middleOfCell(1), second = middleOfCell(2);  // both in view
    press(first, 3);
    press(second, 4);
    press(s.egg->getPosition(), 5);  // the egg waits behind the open shop
    frames(1);
    lift(first, 3);
    lift(second, 4);
    lift(s.egg->getPosition(), 5);
    frames(1);
    EXPECT_EQ(s.money, 200);
    EXPECT_EQ(s.eggIndex, 1);
    EXPECT_TRUE(isLocked(2));
    EXPECT_FALSE(s.running);
    EXPECT_TRUE(s.shopLayer->isVisible());
}

// A tampered save: the shop must still show one owned egg selected and only real eggs owned.
struct SaveCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> saved;
    int egg;
    std::set<int> owned;
};
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class TamperedShopTest : public ShopTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(TamperedShopTest, ShowsASaneShop) {
    for (const auto& [key, text] : GetParam().saved)
        saveString(key, text);
    HelloWorld& s = launch();
    EXPECT_EQ(s.eggIndex, GetParam().egg);
    openShop();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        bool owned = GetParam().owned.count(i) > 0;
        EXPECT_EQ(showsEgg(i), owned);
        EXPECT_EQ(isLocked(i), !owned);
        EXPECT_EQ(isMarked(i), i == GetParam().egg);
    }
    // Whatever the flags read as, the buttons show it and the next press flips it.
    EXPECT_TRUE(
        showsFrame(s.musicButton->getNormalImage(), s.music ? "music_on.png" : "music_off.png"));
    EXPECT_TRUE(showsFrame(s.sfxButton->getNormalImage(), s.sfx ? "sfx_on.png" : "sfx_off.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TamperedShopTest,
    ::testing::Values(
        SaveCase{"egg_out_of_range", {{"egg", "42"}, {"purchased", "0 2"}}, 0, {0, 2}},
        SaveCase{"egg_negative", {{"egg", "-1"}}, 0, {0}},
        SaveCase{"egg_not_owned", {{"egg", "3"}, {"purchased", "0"}}, 0, {0}},
        SaveCase{"purchased_garbage",
                 {{"egg", "7"}, {"purchased", "x 2  12 -4 99999999999 seven 7"}},
                 7,
                 {0, 2, 7}},
        SaveCase{"settings_not_booleans", {{"music", "loud"}, {"sfx", "2"}}, 0, {0}}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });
}  // namespace
