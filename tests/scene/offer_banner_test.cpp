// The game-over banner on the real scene, headless, with the catalogue served on 127.0.0.1:
// when it is offered, what it shows, when it can be pressed and what a press opens.
#include <cstdlib>
#include <filesystem>

#include "engine/core/settings.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "services/new_games_manager.h"
#include "services/online_settings.h"
#include "services/promo_pictures.h"
#include "storage/user_data.h"
#include "tests/scene/scene_fixture.h"
#include "tests/scene/serve_like_the_desktop.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_writable_folder.h"

namespace {

using testing_support::rawReply;

// Seeds rand() so that the banner's draw, the next rand01(), lands above or below one half.
void seedNextDraw(bool high) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if ((std::rand() >= (1 << 30)) == high) {
            std::srand(seed);
            return;
        }
    }
}

class OfferBannerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saveBool("help", false);
        saveFloat("best", 10);
    }
    static std::string shippedPicture() {
        return testing_support::TempWritableFolder::readFile(std::string(TINDRA_ASSETS) +
                                                             "/catalogue/star_hopper.png");
    }
    // One game of the given link and picture reply, served by a scripted server.
    void serveOneGame(const std::string& link, const std::string& picture) {
        replies.set(
            "/games.xml",
            rawReply(200, "<c><android><g title=\"Pebble Run\" link=\"" + link + "\" image=\"" +
                              replies.url("/p/pebble.png") + "\"/></android></c>"));
        replies.set("/p/pebble.png", rawReply(200, picture));
        engine::settings::set(kCatalogueUrlSetting, replies.url("/games.xml"));
    }
    // Launches and waits until the catalogue and its pictures are in.
    HelloWorld& launchWithCatalogue() {
        HelloWorld& s = launch();
        NewGamesManager* games = NewGamesManager::getInstance();
        EXPECT_TRUE(framesUntil([games] {
            if (!games->isReady()) return false;
            for (const Game& game : games->games)
                if (game.imageRequest) return false;
            return true;
        }));
        return s;
    }
    // The same as if a game over had already passed in this process.
    HelloWorld& launchPastTheFirstGameOver() {
        HelloWorld& s = launchWithCatalogue();
        NewGamesManager::getInstance()->first = false;
        return s;
    }
    // Plays a short round (no new best) to the explosion, with the banner's draw chosen.
    HelloWorld& loseARound(bool highDraw) {
        HelloWorld& s = scene();
        startRound();
        lift(finger);
        frames(1);
        seedNextDraw(highDraw);
        runUntilExploded();
        EXPECT_TRUE(s.exploded);
        return s;
    }
    // The banner's press area: the menu item of the band's size.
    engine::MenuItem* pressArea() {
        for (engine::Node* child : scene().gameLayer->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->getChildren())
                    if (item->getContentSize() == engine::Size(scene().W, 310))
                        return static_cast<engine::MenuItem*>(item);
        return nullptr;
    }
    int counter(const char* key) { return UserData::getInstance()->get_int(key, -1); }

    std::unique_ptr<services_server::ServicesServer> server;
    testing_support::ReplyServer replies;
};

TEST_F(OfferBannerTest, NotAtTheFirstGameOverThenOpenedAndPressedAtTheNext) {
    server = serveLikeTheDesktop();
    ASSERT_TRUE(server);
    launchWithCatalogue();
    HelloWorld& first = loseARound(true);
    EXPECT_EQ(pressArea(), nullptr);
    EXPECT_FALSE(NewGamesManager::getInstance()->isFirst());
    EXPECT_EQ(counter("StarHopper"), -1);  // no show used

    tap({first.W / 2, 100});  // play again: a new scene, the catalogue stays
    frames(40);
    HelloWorld& s = scene();
    ASSERT_NE(&s, &first);
    engine::Vec2 home = s.eggHome;
    loseARound(true);
    EXPECT_EQ(s.shownGame.title, "Star Hopper");
    EXPECT_EQ(counter("StarHopper"), 1);
    EXPECT_EQ(activity->count("logEvent(Banner, Appeared, Star Hopper)"), 1u);
    EXPECT_FLOAT_EQ(s.eggHome.y, home.y + 200);
    EXPECT_FLOAT_EQ(HelloWorld::restartIconDelay, 1.5f);

    engine::MenuItem* area = pressArea();
    ASSERT_NE(area, nullptr);
    engine::Vec2 band{s.W / 2, s.H * 0.5f - 40 + 155};
    frames(24);  // 0.4 s: still off screen
    EXPECT_FLOAT_EQ(area->getPositionX(), -10000);
    frames(12);  // 0.6 s: over the band
    EXPECT_EQ(area->getPosition(), band);
    for (int press = 0; press < 2; ++press)
        tap({band.x, band.y - 150});
    EXPECT_EQ(activity->count(
                  "openUrl(https://play.google.com/store/apps/details?id=com.quorvel.starhopper)"),
              2u);
    EXPECT_EQ(activity->count("logEvent(Banner, Pressed, Star Hopper)"), 2u);
    EXPECT_EQ(&scene(), &s) << "a press on the banner does not also start a new round";
}

TEST_F(OfferBannerTest, ABestBelowFiveOrALowDrawTakesNoShow) {
    serveOneGame("https://x.test/pebble", shippedPicture());
    HelloWorld& s = launchPastTheFirstGameOver();
    s.best = 4.9f;
    seedNextDraw(true);
    s.showNewGame();
    EXPECT_EQ(counter("PebbleRun"), -1);
    s.best = 5;
    seedNextDraw(false);
    s.showNewGame();
    EXPECT_EQ(counter("PebbleRun"), -1);
    EXPECT_EQ(pressArea(), nullptr);
    seedNextDraw(true);
    s.showNewGame();
    EXPECT_EQ(counter("PebbleRun"), 1);
    EXPECT_NE(pressArea(), nullptr);
}

TEST_F(OfferBannerTest, ALinkOfAnotherSchemeIsNotOpened) {
    serveOneGame("javascript:alert(1)", shippedPicture());
    HelloWorld& s = launchPastTheFirstGameOver();
    seedNextDraw(true);
    s.showNewGame();
    ASSERT_EQ(s.shownGame.title, "Pebble Run");
    s.onNewGame(nullptr);
    EXPECT_EQ(activity->count("openUrl("), 0u);
    EXPECT_EQ(activity->count("logEvent(Banner, Pressed, Pebble Run)"), 1u);
}

TEST_F(OfferBannerTest, APictureThatDeclaresTooManyPixelsShowsNoBanner) {
    // Already on disk, so never checked by a download: the banner checks it itself.
    std::filesystem::create_directories(writable + "pictures");
    std::string huge =
        "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30", 16);
    testing_support::TempWritableFolder::writeFile(writable + "pictures/pebble.png",
                                                   huge + std::string(64, '\0'));
    serveOneGame("https://x.test/pebble", "");
    HelloWorld& s = launchPastTheFirstGameOver();
    ASSERT_TRUE(NewGamesManager::getInstance()->games.at(0).imageReady);
    engine::Vec2 home = s.eggHome;
    seedNextDraw(true);
    s.showNewGame();
    EXPECT_EQ(pressArea(), nullptr);
    EXPECT_EQ(counter("PebbleRun"), 1);  // the show is used up
    EXPECT_EQ(activity->count("logEvent(Banner, Appeared"), 0u);
    EXPECT_EQ(s.eggHome, home);
}

}  // namespace
