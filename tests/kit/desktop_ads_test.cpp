// The desktop ad service: caching by time, the video screen and the finished callback.
#include "kit/desktop/desktop_ads.h"

#include "engine/core/log.h"
#include "tests/kit/desktop_fixture.h"

namespace {

using kit::desktop::DesktopAds;
using kit::desktop::VideoOverlay;

struct Watcher : kit::AdListener {
    int finished = 0;
    void onRewardedVideoFinished(int, const std::string&) override { ++finished; }
};

class DesktopAdsTest : public kit_testing::DesktopKitTest {
protected:
    void SetUp() override {
        DesktopKitTest::SetUp();
        ads.initialise(kit::kAllAdKinds);
        ads.setListener(&watcher);
    }
    // At 60 frames a second: caching takes 1 s, a video 2 s.
    DesktopAds ads{1, 2};
    Watcher watcher;
};

TEST_F(DesktopAdsTest, AVideoIsReadyASecondAfterCachingTurnsOnAndStaysWhenItTurnsOff) {
    ads.setAutoCaching(false, kit::kAllAdKinds);
    ads.setAutoCaching(true, kit::kRewardedVideo);
    driver.runFrames(59);
    EXPECT_FALSE(ads.isReadyToShow(kit::kRewardedVideo));
    driver.runFrames(2);
    EXPECT_TRUE(ads.isReadyToShow(kit::kRewardedVideo));
    EXPECT_FALSE(ads.isReadyToShow(1));           // only rewarded videos exist here
    ads.setAutoCaching(false, kit::kAllAdKinds);  // a round starts
    EXPECT_TRUE(ads.isReadyToShow(kit::kRewardedVideo));
}

TEST_F(DesktopAdsTest, CachingTurnedOffInTimeCachesNothing) {
    ads.setAutoCaching(true, 1);  // not a video kind: nothing to cache
    driver.runSeconds(2);
    EXPECT_FALSE(ads.isReadyToShow(kit::kRewardedVideo));
    ads.setAutoCaching(true, kit::kRewardedVideo);
    driver.runSeconds(0.5f);
    ads.setAutoCaching(false, kit::kAllAdKinds);
    driver.runSeconds(3);
    EXPECT_FALSE(ads.isReadyToShow(kit::kRewardedVideo));
}

TEST_F(DesktopAdsTest, AShownVideoCountsDownOverTheGameThenFinishesOnce) {
    ads.setAutoCaching(true, kit::kRewardedVideo);
    driver.runSeconds(1.1f);
    ads.show(kit::kRewardedVideo);
    EXPECT_FALSE(ads.isReadyToShow(kit::kRewardedVideo));
    VideoOverlay* video = screen<VideoOverlay>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(textsOf(video), (std::vector<std::string>{"Rewarded video", "2"}));
    driver.runSeconds(1.5f);
    EXPECT_EQ(textsOf(video)[1], "1");
    driver.tap(0, {281, 500});
    EXPECT_EQ(game->touches, 0);
    EXPECT_EQ(watcher.finished, 0);

    driver.runSeconds(0.5f);
    EXPECT_EQ(screen<VideoOverlay>(), nullptr);
    EXPECT_EQ(watcher.finished, 1);
    // Caching is still on: the next video follows a second later.
    driver.runSeconds(1.1f);
    EXPECT_TRUE(ads.isReadyToShow(kit::kRewardedVideo));
    EXPECT_EQ(watcher.finished, 1);
}

TEST_F(DesktopAdsTest, AVideoFinishesEvenWhenTheSceneIsReplacedMeanwhile) {
    ads.setAutoCaching(true, kit::kRewardedVideo);
    driver.runSeconds(1.1f);
    ads.show(kit::kRewardedVideo);
    driver.director().replaceScene(engine::Scene::create());
    driver.runSeconds(2.1f);
    EXPECT_EQ(watcher.finished, 1);
}

TEST_F(DesktopAdsTest, ShowingWithoutAReadyVideoDoesNothing) {
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    ads.show(kit::kRewardedVideo);
    engine::setLogSink(nullptr);
    driver.runSeconds(3);
    EXPECT_EQ(screen<VideoOverlay>(), nullptr);
    EXPECT_EQ(watcher.finished, 0);
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
