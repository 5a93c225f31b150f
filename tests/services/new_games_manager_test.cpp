// The cross-promotion catalogue against servers on 127.0.0.1: which games are offered,
// their turns and counters, their pictures, and what a hostile catalogue cannot do.
#include "services/new_games_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "services/online_settings.h"
#include "services/promo_pictures.h"
#include "tests/services/online_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using testing_support::rawReply;

std::string pictureBytes() {
    return testing_support::TempWritableFolder::readFile(TINDRA_CATALOGUE_PICTURE);
}

// A PNG header that declares the size, and nothing else of a picture.
std::string pngDeclaring(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((side >> shift) & 0xff);
    return png + std::string(64, '\0');
}

class NewGamesManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        NewGamesManager::resetInstance();
        engine::settings::set(kCatalogueUrlSetting, server.url("/games.xml"));
    }
    void TearDown() override {
        NewGamesManager::resetInstance();
        OnlineFixture::TearDown();
    }

    std::string entry(const std::string& title, const std::string& picturePath) {
        return "<game title=\"" + title + "\" link=\"https://x.test/" + title + "\" image=\"" +
               server.url(picturePath) + "\"/>";
    }
    // Serves the catalogue, has it read and every picture download settled.
    NewGamesManager& load(const std::string& catalogue, int status = 200) {
        server.set("/games.xml", rawReply(status, catalogue));
        NewGamesManager* games = NewGamesManager::getInstance();
        games->requestGames();
        settle();
        return *games;
    }
    void settle() {
        NewGamesManager* games = NewGamesManager::getInstance();
        EXPECT_TRUE(testing_support::pollHttpUntil([games] {
            if (games->catalogueRequest) return false;
            for (const Game& game : games->games)
                if (game.imageRequest) return false;
            return true;
        }));
    }
    // Every file of the writable folder outside pictures/, with its bytes.
    std::map<std::string, std::string> filesOutsidePictures() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
            std::string relative = fs::relative(e.path(), folder.path()).string();
            if (e.is_regular_file() && relative.rfind("pictures/", 0) != 0)
                files[relative] = folder.read(relative);
        }
        return files;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const Game& game : NewGamesManager::getInstance()->games)
            out.push_back(game.title);
        return out;
    }

    testing_support::ReplyServer server;
};

TEST_F(NewGamesManagerTest, OffersTheAndroidEntriesInOrderWithTheirPictures) {
    server.set("/p/a.png", rawReply(200, pictureBytes()));
    server.set("/p/b.png", rawReply(200, pictureBytes()));
    NewGamesManager& games =
        load("<catalogue><ios>" + entry("Other", "/p/a.png") + "</ios><android>" +
             entry("Tap Tap 2: Go!", "/p/a.png") +
             "<game title=\"No picture\" link=\"https://x.test\"/>"  // skipped
             "<promo title=\"Bubble\" link=\"market://details?id=b\" image=\"" +
             server.url("/p/b.png") + "\" extra=\"ignored\">text</promo></android></catalogue>");
    EXPECT_TRUE(games.isReady());
    ASSERT_EQ(titles(), (std::vector<std::string>{"Tap Tap 2: Go!", "Bubble"}));
    const Game& tap = games.games[0];
    EXPECT_EQ(tap.key, "TapTapGo");
    EXPECT_EQ(tap.showsLeft, 2);
    EXPECT_EQ(tap.link, "https://x.test/Tap Tap 2: Go!");
    EXPECT_EQ(tap.imagePath, folder.path() + "pictures/a.png");
    for (const Game& game : games.games) {
        EXPECT_TRUE(game.imageReady) << game.title;
        EXPECT_EQ(testing_support::TempWritableFolder::readFile(game.imagePath), pictureBytes());
    }
}

TEST_F(NewGamesManagerTest, GamesTakeTurnsTwoShowsEachWithTheCountersSaved) {
    server.set("/p/a.png", rawReply(200, pictureBytes()));
    server.set("/p/b.png", rawReply(200, pictureBytes()));
    NewGamesManager& games =
        load("<c><android>" + entry("A", "/p/a.png") + entry("B", "/p/b.png") + "</android></c>");
    std::vector<std::string> shown;
    for (int call = 0; call < 7; ++call)
        shown.push_back(games.getNextGame().title);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "A", "B", "B", "", "A", "A"}));
    // The new turn was written at once, the last shows wait for the next write.
    EXPECT_EQ(UserData::getInstance()->get_int("A", -1), 0);
    EXPECT_EQ(UserData::getInstance()->get_int("B", -1), 2);
    UserData::resetInstance();  // as the next start reads the file
    EXPECT_EQ(UserData::getInstance()->get_int("A", -1), 2);
    EXPECT_EQ(UserData::getInstance()->get_int("B", -1), 2);
}

TEST_F(NewGamesManagerTest, AGameWithNoShowsLeftWaitsForTheNextTurn) {
    UserData::getInstance()->set_int(0, "A");
    UserData::getInstance()->serialize();
    server.set("/p/a.png", rawReply(200, pictureBytes()));
    NewGamesManager& games =
        load("<c><android>" + entry("A", "/p/a.png") + entry("B", "/p/a.png") + "</android></c>");
    EXPECT_EQ(games.getNextGame().title, "B");
    EXPECT_EQ(games.getNextGame().title, "B");
    EXPECT_EQ(games.getNextGame().title, "");
    EXPECT_EQ(games.getNextGame().title, "A");
}

TEST_F(NewGamesManagerTest, APictureOnDiskIsNeverFetchedAgainAndSharedByName) {
    fs::create_directories(picturesFolder());
    testing_support::TempWritableFolder::writeFile(picturesFolder() + "pic.png", pictureBytes());
    server.set("/x/pic.png", rawReply(200, pngDeclaring(10, 10)));  // the catalogue's changed
    NewGamesManager& games = load("<c><android>" + entry("A", "/x/pic.png") +
                                  entry("B", "/y/pic.png") + "</android></c>");
    ASSERT_EQ(games.games.size(), 2u);
    EXPECT_EQ(games.games[0].imagePath, games.games[1].imagePath);
    EXPECT_TRUE(games.games[0].imageReady && games.games[1].imageReady);
    EXPECT_EQ(server.hits("/x/pic.png") + server.hits("/y/pic.png"), 0);
    EXPECT_EQ(testing_support::TempWritableFolder::readFile(picturesFolder() + "pic.png"),
              pictureBytes());
}

TEST_F(NewGamesManagerTest, AMissingPictureIsFetchedWhenItsGameIsPicked) {
    server.set("/p/a.png", rawReply(404, ""));
    NewGamesManager& games = load("<c><android>" + entry("A", "/p/a.png") + "</android></c>");
    EXPECT_FALSE(games.games[0].imageReady);
    server.set("/p/a.png", rawReply(200, pictureBytes()));
    EXPECT_EQ(games.getNextGame().title, "");  // the show is used up, the download starts
    EXPECT_EQ(games.games[0].showsLeft, 1);
    settle();
    EXPECT_TRUE(games.games[0].imageReady);
    EXPECT_EQ(games.getNextGame().title, "A");
}

TEST_F(NewGamesManagerTest, APictureWriteCutShortLeavesNoPictureBehind) {
    server.set("/p/a.png", rawReply(200, pictureBytes()));  // about 14 KB
    {
        testing_support::FileSizeLimit fullDisk(4096);
        load("<c><android>" + entry("A", "/p/a.png") + "</android></c>");
    }
    NewGamesManager& games = *NewGamesManager::getInstance();
    EXPECT_FALSE(games.games[0].imageReady);
    EXPECT_TRUE(fs::is_empty(picturesFolder()));  // neither half a picture nor a temporary
    games.getNextGame();  // picked: fetched again, now with room on the disk
    settle();
    EXPECT_TRUE(games.games[0].imageReady);
    EXPECT_EQ(testing_support::TempWritableFolder::readFile(games.games[0].imagePath),
              pictureBytes());
}

struct BadCatalogue {
    const char* name;
    int status;
    std::string body;
    bool ready;
};

TEST_F(NewGamesManagerTest, ABadCatalogueOffersNothing) {
    const BadCatalogue cases[] = {
        {"status 500", 500, "<c><android><g title=\"A\" link=\"l\" image=\"i\"/></android></c>",
         false},
        {"truncated", 200, "<c><android><g title=\"A\" link=\"https://x\" ima", true},
        {"not XML", 200, "{\"games\": []}", true},
        {"empty body", 200, "", true},
        {"no android", 200, "<c><ios><g title=\"A\" link=\"l\" image=\"i.png\"/></ios></c>", true},
        {"empty android", 200, "<c><android/></c>", true},
    };
    for (const BadCatalogue& c : cases) {
        NewGamesManager::resetInstance();
        NewGamesManager& games = load(c.body, c.status);
        EXPECT_EQ(games.isReady(), c.ready) << c.name;
        EXPECT_TRUE(games.games.empty()) << c.name;
        EXPECT_EQ(games.getNextGame().title, "") << c.name;
    }
    NewGamesManager::resetInstance();
    engine::settings::set(kCatalogueUrlSetting, "http://127.0.0.1:1/games.xml");  // refused
    NewGamesManager& games = *NewGamesManager::getInstance();
    games.requestGames();
    settle();
    EXPECT_FALSE(games.isReady());  // asked again at the next scene build
}

TEST_F(NewGamesManagerTest, AHostileCatalogueTouchesNothingOutsideThePicturesFolder) {
    UserData::getInstance()->set_float(42.5f, "best");
    UserData::getInstance()->set_int(300, "money");
    UserData::getInstance()->serialize();
    std::map<std::string, std::string> before = filesOutsidePictures();
    server.set("/p/userdata.dat", rawReply(200, pictureBytes()));
    server.set("/x", rawReply(200, pictureBytes()));  // where the client asks for a/../../x
    server.set("/p/good.png", rawReply(200, pictureBytes()));
    server.set("/p/huge.png", rawReply(200, pngDeclaring(30000, 30000)));
    server.set("/p/text.png", rawReply(200, "<html>not a picture</html>"));
    server.set("/p/cut.png",
               "HTTP/1.1 200 OK\r\nContent-Length: 90000\r\n\r\n" + pictureBytes().substr(0, 5000));
    server.set("/p/pic%20name.png", rawReply(200, pictureBytes()));
    NewGamesManager& games =
        load("<c><android>" + entry("Save", "/p/userdata.dat") + entry("Empty", "/p/") +
             entry("Dots", "/p/..") + entry("Up", "/p/a/../../x") + entry("best", "/p/good.png") +
             entry("money", "/p/good.png") + entry("1 2 3", "/p/good.png") +
             entry("Huge", "/p/huge.png") + entry("Text", "/p/text.png") +
             entry("Cut", "/p/cut.png") + entry("Spaced", "/p/pic%20name.png") + "</android></c>");
    // Empty and dot names, fixed keys and a title without letters are not offered.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Save", "Up", "Huge", "Text", "Cut", "Spaced"}));
    std::map<std::string, bool> ready;
    for (const Game& game : games.games) {
        ready[game.title] = game.imageReady;
        EXPECT_EQ(game.imagePath.rfind(picturesFolder(), 0), 0u) << game.title;
    }
    EXPECT_TRUE(ready["Save"]);  // pictures/userdata.dat: a picture, not the save file
    EXPECT_TRUE(ready["Up"]);    // pictures/x
    EXPECT_FALSE(ready["Huge"]);
    EXPECT_FALSE(ready["Text"]);
    EXPECT_FALSE(ready["Cut"]);
    EXPECT_TRUE(ready["Spaced"]);
    EXPECT_EQ(fs::path(games.games.back().imagePath).filename().string().rfind("pic_20name-", 0),
              0u);
    // Nothing but finished pictures in their folder: no half file, no temporary left over.
    std::set<std::string> pictures;
    for (const auto& e : fs::directory_iterator(picturesFolder()))
        pictures.insert(e.path().filename().string());
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(pictures.count("userdata.dat") && pictures.count("x"));
    EXPECT_EQ(filesOutsidePictures(), before);
    UserData::resetInstance();
    EXPECT_FLOAT_EQ(UserData::getInstance()->get_float("best", 0), 42.5f);
    EXPECT_EQ(UserData::getInstance()->get_int("money", 0), 300);
}

TEST(PromoPictures, NamesAreReducedToASafeSet) {
    struct Case {
        const char* url;
        const char* name;  // "" when rejected; a trailing '*' stands for the hash
    };
    const Case cases[] = {
        {"https://x.test/pictures/star.png", "star.png"},
        {"star.png", "star.png"},
        {"https://x.test/a/b/../userdata.dat", "userdata.dat"},
        {"https://x.test/p/", ""},
        {"https://x.test/p/..", ""},
        {"https://x.test/p/.", ""},
        {"https://x.test/p/a b?.png", "a_b_-*.png"},
        {"https://x.test/p/a\\..\\x.png", "a_.._x-*.png"},
    };
    for (const Case& c : cases) {
        std::string name = pictureFileName(c.url), expected = c.name;
        size_t star = expected.find('*');
        if (star == std::string::npos) {
            EXPECT_EQ(name, expected) << c.url;
        } else {
            EXPECT_EQ(name.substr(0, star), expected.substr(0, star)) << c.url;
            EXPECT_EQ(name.size(), expected.size() - 1 + 8) << c.url << " " << name;
        }
    }
    EXPECT_NE(pictureFileName("x/a b.png"), pictureFileName("x/a?b.png"));  // alike, apart
    EXPECT_LE(pictureFileName("x/" + std::string(5000, 'a') + ".png").size(), 100u);
}

TEST(PromoPictures, OnlyWebAndStoreLinksOpen) {
    for (const char* link : {"https://x.test/a", "HTTP://x.test", "market://details?id=a"})
        EXPECT_TRUE(isOpenableLink(link)) << link;
    for (const char* link : {"file:///etc/passwd", "intent://x#Intent;end", "javascript:alert(1)",
                             "content://x", "no-scheme", ""})
        EXPECT_FALSE(isOpenableLink(link)) << link;
}

}  // namespace
