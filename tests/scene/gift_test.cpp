// The gift on the real scene, headless, against time servers on 127.0.0.1: the countdown
// on the server's word, the ready state, the press, the coins and the next 8 hours.
#include <chrono>
#include <ctime>
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/settings.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu_item.h"
#include "services/gift_manager.h"
#include "services/online_settings.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"
#include "tests/scene/serve_like_the_desktop.h"
#include "tests/support/scripted_server.h"

namespace {

class GiftSceneTest : public SceneFixture {
protected:
    void serveEmbedded() {
        server = serveLikeTheDesktop();
        ASSERT_TRUE(server);
    }
    void saveLastGift(int64_t seconds) {
        UserData::getInstance()->set_long(seconds, save_key::lastGiftTime);
        UserData::getInstance()->serialize();
    }
    std::string label() { return scene().giftLabel->getString(); }

    std::unique_ptr<services_server::ServicesServer> server;
};

TEST_F(GiftSceneTest, CountdownReadyPressCoinsAndEightHoursMore) {
    serveEmbedded();
    saveFloat("best", 10);  // the gift button shows from a best of 5 s
    saveInt("money", 7);
    int64_t due = std::time(nullptr) + 2;
    saveLastGift(due - GiftManager::kGiftInterval);
    HelloWorld& s = launch();
    EXPECT_EQ(label(), "...");  // waiting for the server's time
    EXPECT_FALSE(s.giftButton->isEnabled());

    ASSERT_TRUE(framesUntil([&] { return GiftManager::getInstance()->timeSynced; }));
    frames(1);
    EXPECT_TRUE(s.giftClock->isVisible());
    // A second or two of it went by while the scene started on a busy machine.
    EXPECT_THAT(label(), testing::MatchesRegex("00:00:0[012]"));
    EXPECT_FALSE(s.giftButton->isEnabled());
    EXPECT_FALSE(s.giftBeams->isVisible());

    for (int frame = 0; frame < 300 && !s.giftReady; ++frame)
        frames(1);  // the countdown runs on frame time, not on the wall clock
    ASSERT_TRUE(s.giftReady);
    EXPECT_EQ(label(), "READY!");
    // Headless frames outrun the wall clock; the server must find the gift due too.
    while (std::time(nullptr) <= due)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(s.giftButton->isEnabled());
    EXPECT_TRUE(s.giftBeams->isVisible());
    EXPECT_FALSE(s.giftClock->isVisible());

    tap(s.giftButton->getPosition());
    EXPECT_EQ(label(), "...");
    EXPECT_FALSE(s.giftButton->isEnabled());
    EXPECT_FALSE(s.giftBeams->isVisible());
    EXPECT_EQ(activity->count("logEvent(Button, Gift, Pressed)"), 1u);

    ASSERT_TRUE(framesUntil([&] { return int(s.money) > 7; }));
    int gift = s.money - 7;
    EXPECT_TRUE(gift >= 60 && gift <= 140 && gift % 2 == 0) << gift;
    EXPECT_EQ(activity->count("logEvent(Button, Gift, Confirmed)"), 1u);
    EXPECT_TRUE(s.isScheduled("notification_key"));
    frames(1);
    EXPECT_EQ(label(), "07:59:59");  // the new countdown, one frame into its 8 hours
    EXPECT_TRUE(s.giftClock->isVisible());
    EXPECT_FALSE(s.giftButton->isEnabled());
    // The next start finds the gift in the save file, 8 hours from now by the server.
    int64_t saved = UserData::getInstance()->get_long(save_key::lastGiftTime, 0);
    EXPECT_LE(std::abs(saved - int64_t(std::time(nullptr))), 5);
    EXPECT_NE(savedText().find("<lastGiftTime>" + std::to_string(saved)), std::string::npos);
}

TEST_F(GiftSceneTest, TwoQuickPressesSendOneConfirmation) {
    testing_support::ReplyServer time;
    time.set("/utc/now", testing_support::rawReply(200, "2019-01-31T23:59:59Z"));
    engine::settings::set(kTimeUrlSetting, time.url("/utc/now"));
    saveFloat("best", 10);
    HelloWorld& s = launch();
    ASSERT_TRUE(framesUntil([&] { return s.giftReady; }));  // a first start: due at once
    int asked = time.hits("/utc/now");
    tap(s.giftButton->getPosition());
    tap(s.giftButton->getPosition());  // the first press disabled the button
    ASSERT_TRUE(framesUntil([&] { return !GiftManager::getInstance()->confirmRequest; }));
    frames(2);
    EXPECT_EQ(time.hits("/utc/now"), asked + 1);
}

TEST_F(GiftSceneTest, OfflineUntilTheForegroundFindsTheServer) {
    saveFloat("best", 10);
    HelloWorld& s = launch();  // the fixture's time URL: nobody listens
    ASSERT_TRUE(framesUntil([&] { return label() == "OFFLINE"; }));
    EXPECT_FALSE(s.giftClock->isVisible());
    EXPECT_FALSE(s.giftButton->isEnabled());
    EXPECT_FALSE(s.giftBeams->isVisible());

    serveEmbedded();
    driver->enterBackground();
    driver->enterForeground();
    ASSERT_TRUE(framesUntil([&] { return s.giftReady; }));  // no gift ever taken: due
    EXPECT_EQ(label(), "READY!");

    GiftManager::getInstance()->connectionLost();  // lost while ready
    EXPECT_FALSE(s.giftButton->isEnabled());
    EXPECT_FALSE(s.giftBeams->isVisible());
    EXPECT_FALSE(s.giftReady);
    frames(5);
    EXPECT_EQ(label(), "OFFLINE");  // no server time: the countdown waits
    driver->enterBackground();
    driver->enterForeground();
    ASSERT_TRUE(framesUntil([&] { return s.giftReady; }));
    EXPECT_TRUE(s.giftButton->isEnabled());
}

TEST_F(GiftSceneTest, TheFrameThatLosesTheRoundDoesNotCountDown) {
    saveFloat("best", 10);
    HelloWorld& s = launch();
    GiftManager* gift = GiftManager::getInstance();
    ASSERT_TRUE(framesUntil([&] { return !gift->timeRequest; }));  // offline: the reply failed
    gift->timeSynced = true;
    gift->timeToGift = 100;
    startRound();
    followEgg(10);
    float before = gift->timeToGift;
    move({s.W - 5, s.H - 5});  // far from the egg: lost in the next frame's loss check
    frames(1);
    ASSERT_TRUE(s.gameOver);
    EXPECT_FLOAT_EQ(gift->timeToGift, before);
    frames(1);
    EXPECT_FLOAT_EQ(gift->timeToGift, before - driver->dt());
}

}  // namespace
