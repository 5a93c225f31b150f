// The game's web page in headless Chromium: what it draws, how it answers fingers, and what
// it keeps across reloads, in browsers with and without persistent storage.
#include <filesystem>
#include <fstream>
#include <regex>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>

#include "app/game/game_app.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"
#include "tests/support/picture_compare.h"
#include "tests/support/temp_writable_folder.h"
#include "tests/web/web_page_fixture.h"

namespace {
using json = nlohmann::json;
using testing_web::Browser;

// The seed and language of the desktop's scene tests, so that both draw the same frame.
const json kDesktopSettings = {{"TINDRA_SEED", "20240607"}, {"TINDRA_LANGUAGE", "en"}};
const std::string kStartScreenReference =
    std::string(TINDRA_TESTS_ROOT) + "/scene/data/start_screen_reference.png";

// The round-time label's text in hundredths of a second, or -1 for any other text.
int roundHundredths(const std::string& text) {
    static const std::regex time("([0-9]+):([0-9]+):([0-9]+):([0-9]+)");
    std::smatch parts;
    if (!std::regex_match(text, parts, time)) return -1;
    return ((std::stoi(parts[1]) * 60 + std::stoi(parts[2])) * 60 + std::stoi(parts[3])) * 100 +
           std::stoi(parts[4]);
}

using WebPageTest = WebPageFixture;

TEST_F(WebPageTest, StartScreenMatchesTheDesktopPicture) {
    // A phone-shaped page: the canvas fills it, at the desktop reference's size.
    startBrowser({1125, 2048, 1});
    // Frame 211 is the one the desktop test draws (210 frames, then one into the picture).
    openGame({{"settings", kDesktopSettings},
              {"fixedStep", true},
              {"pauseAtFrame", 211},
              {"frameReportSeconds", 0}});
    ASSERT_TRUE(browser->waitFor("tindra.pausedAtFrame == 211", 20));
    Canvas box = canvas();
    EXPECT_EQ(box.pixelWidth, 1125);
    EXPECT_EQ(box.pixelHeight, 2048);

    std::string shot = testing::TempDir() + "web_start_screen.png";
    std::ofstream(shot, std::ios::binary) << browser->screenshot();
    testing_support::PictureDifference difference =
        testing_support::comparePictures(shot, kStartScreenReference);
    ASSERT_TRUE(difference.sameSize) << shot;
    EXPECT_LT(difference.meanChannelDifference, 1.5) << shot;
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005) << shot;
    EXPECT_TRUE(waitForConsole("first frame drawn", 5));
    EXPECT_EQ(countConsole("first frame drawn"), 1);
}

}  // namespace

namespace testing_web {
void PrintTo(Browser::Pointer pointer, std::ostream* out) {
    *out << (pointer == Browser::Pointer::Mouse ? "mouse" : "touch");
}
}  // namespace testing_web

namespace {

class PressTest : public WebPageFixture, public ::testing::WithParamInterface<Browser::Pointer> {};

TEST_P(PressTest, APressOnTheEggStartsARoundWhoseTimeCounts) {
    openGame({{"settings", kDesktopSettings}});
    // The egg waits at half the width, 120 design points above half the height.
    Canvas box = canvas();
    engine::Size frame(float(box.pixelWidth), float(box.pixelHeight));
    float designHeight = designWidthForFrame(frame) * frame.height / frame.width;
    double eggX = box.left + box.width / 2;
    double eggY = box.top + box.height * (0.5 - 120 / designHeight);

    browser->press(GetParam(), eggX, eggY);
    EXPECT_TRUE(waitForConsole("analytics: Game / Normal / Start", 5));
    // The finger stays put, so the egg soon wanders off and the round is lost; until then
    // the time counts up.
    std::vector<int> seen;
    for (int poll = 0; poll < 100 && seen.size() < 3; ++poll) {
        for (const std::string& text : visibleTexts()) {
            int time = roundHundredths(text);
            if (time > 0 && (seen.empty() || time != seen.back())) seen.push_back(time);
        }
        browser->waitFor("false", 0.03);
    }
    browser->release(GetParam());
    ASSERT_GE(seen.size(), 2u) << "the round time did not count";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(WebPageTest, AReloadKeepsTheCoinsOfAFinishedRound) {
    // The autoplay finger plays, eight frames to an animation frame, until a round that
    // earned coins is over.
    openGame({{"settings", kDesktopSettings},
              {"autoplay", true},
              {"fixedStep", true},
              {"stepsPerFrame", 8}});
    int coins = 0;
    for (int round = 1; round <= 6 && coins <= 0; ++round) {
        ASSERT_TRUE(waitForConsole("analytics: Game / Normal / Finish", 60, round))
            << "round " << round << " did not end";
        coins = shownCoins();
    }
    ASSERT_GT(coins, 0) << "six rounds earned no coins";

    // Next time the page opens nobody plays.
    browser->addStartScript("window.tindraOptions = {};");
    reloadGame();
    EXPECT_EQ(shownCoins(), coins);
}

TEST_F(WebPageTest, ACorruptSaveIsSetAsideAndTheGameStartsAfresh) {
    openGame({{"settings", kDesktopSettings}});
    ASSERT_TRUE(browser->waitFor("tindra.persistent", 5));
    // Bytes with no readable root element, stored in the browser the way the game stores.
    browser->run("FS.writeFile(arguments[0], 'not a save file, no markup at all');",
                 json::array({"/persistent/userdata.dat"}));
    browser->addStartScript("window.tindraOptions = {settings: " + kDesktopSettings.dump() + "};");
    reloadGame();
    EXPECT_TRUE(waitForConsole("kept as /persistent/userdata.dat.bad", 5));
    EXPECT_TRUE(browser->waitFor(
        "FS.readdir('/persistent').some(name => name.startsWith('userdata.dat.bad'))", 5));
    EXPECT_EQ(shownCoins(), 0);
}

// Where a browser keeps nothing for the page (a private window), the game still plays and
// says once that progress will not be kept.
struct NoStorage {
    const char* name;
    const char* script;  // runs before the page's own
};

void PrintTo(const NoStorage& browser, std::ostream* out) {
    *out << browser.name;
}

class NoStorageTest : public WebPageFixture, public ::testing::WithParamInterface<NoStorage> {};

TEST_P(NoStorageTest, TheGamePlaysAndSaysOnceThatProgressIsNotKept) {
    startBrowser();
    browser->addStartScript(GetParam().script);
    openGame({{"settings", kDesktopSettings}});
    EXPECT_TRUE(waitForConsole("progress will not be kept", 5));
    EXPECT_EQ(countConsole("progress will not be kept"), 1);
    EXPECT_FALSE(browser->run("return tindra.persistent;").get<bool>());
    // Frames keep coming and the start screen shows its coins.
    double frames = browser->run("return tindra.frames;").get<double>();
    EXPECT_TRUE(browser->waitFor("tindra.frames > " + std::to_string(frames), 15));
    EXPECT_EQ(shownCoins(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Browsers, NoStorageTest,
    ::testing::Values(
        NoStorage{"NoIndexedDb", "Object.defineProperty(window, 'indexedDB', {value: undefined});"},
        NoStorage{"OpeningThrows",
                  "IDBFactory.prototype.open = function () {"
                  "  throw new DOMException('storage is off', 'InvalidStateError'); };"},
        NoStorage{"OpeningNeverAnswers",
                  "IDBFactory.prototype.open = function () { return {}; };"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPageTest, EscapeIsTheBackKeyAndItsQuitDialogAnswers) {
    openGame({{"settings", kDesktopSettings}});
    const std::string kEscape = "\uE00C";
    // Declining keeps the game; confirming ends it and the page says so.
    for (int button : {0, 1}) {
        browser->typeKey(kEscape);
        ASSERT_TRUE(browser->waitFor("document.querySelector('dialog#tindra-alert[open]')", 5));
        EXPECT_EQ(browser->run("return document.querySelectorAll('#tindra-alert button').length;"),
                  2);
        browser->run("document.querySelectorAll('#tindra-alert button')[arguments[0]].click();",
                     json::array({button}));
        EXPECT_TRUE(browser->waitFor("!document.getElementById('tindra-alert')", 5));
    }
    EXPECT_TRUE(browser->waitFor("tindra.ended", 5));
}

// The save file's bytes, as the game itself writes them, of a player whose best time shows
// the gift button and whose last gift was an hour ago.
std::string saveWithGiftAnHourAgo() {
    testing_support::TempWritableFolder folder;
    UserData::resetInstance();
    UserData::getInstance()->set_float(12.5f, save_key::best);
    UserData::getInstance()->set_long(int64_t(std::time(nullptr)) - 3600, save_key::lastGiftTime);
    UserData::getInstance()->serialize();
    UserData::resetInstance();
    std::ifstream file(folder.file("userdata.dat"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// HH:MM:SS in seconds, or -1 for any other text.
int countdownSeconds(const std::string& text) {
    static const std::regex clock("([0-9]{2}):([0-9]{2}):([0-9]{2})");
    std::smatch parts;
    if (!std::regex_match(text, parts, clock)) return -1;
    return (std::stoi(parts[1]) * 60 + std::stoi(parts[2])) * 60 + std::stoi(parts[3]);
}

TEST_F(WebPageTest, TheGiftCountsDownOnTheServicesServersTime) {
    std::string save = saveWithGiftAnHourAgo();
    ASSERT_FALSE(save.empty());
    openGame({{"settings", kDesktopSettings}});
    ASSERT_TRUE(browser->waitFor("tindra.persistent", 5));
    std::vector<int> bytes(save.begin(), save.end());
    for (int& byte : bytes)
        byte &= 0xFF;
    browser->run("FS.writeFile('/persistent/userdata.dat', new Uint8Array(arguments[0]));",
                 json::array({bytes}));
    reloadGame();
    // The page asks its own server for the time; the next gift is seven hours away.
    auto countdown = [this] {
        for (const std::string& text : visibleTexts()) {
            if (int seconds = countdownSeconds(text); seconds >= 0) return seconds;
        }
        return -1;
    };
    int first = -1;
    for (int poll = 0; poll < 100 && first < 0; ++poll) {
        first = countdown();
        browser->waitFor("false", 0.05);
    }
    ASSERT_GE(first, 0) << "no gift countdown on screen";
    EXPECT_NEAR(first, 7 * 3600, 60);
    browser->waitFor("false", 2.2);
    int later = countdown();
    EXPECT_LT(later, first);
    EXPECT_GE(later, first - 4);
}

TEST_F(WebPageTest, AFailedOrHangingRequestFailsWhileTheFramesGoOn) {
    // A port where a listener takes connections and never answers: the request hangs until
    // the connect time-out; frames must keep coming all the while.
    int hanging = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(hanging, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(hanging, 16), 0);
    getsockname(hanging, reinterpret_cast<sockaddr*>(&address), &size);
    std::string silent = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    std::string refusing = "http://127.0.0.1:" + std::to_string(testing_web::freeLoopbackPort());

    json settings = kDesktopSettings;
    settings["TINDRA_TIME_URL"] = silent + "/utc/now";
    settings["TINDRA_CATALOGUE_URL"] = refusing + "/games.xml";
    openGame({{"settings", settings}});
    EXPECT_TRUE(waitForConsole("HTTP GET " + refusing + "/games.xml", 10));
    double frames = browser->run("return tindra.frames;").get<double>();
    EXPECT_TRUE(browser->waitFor("tindra.frames > " + std::to_string(frames + 30), 5));
    EXPECT_EQ(countConsole("HTTP GET " + silent), 0) << "the hanging request ended early";
    EXPECT_TRUE(waitForConsole("HTTP GET " + silent + "/utc/now (GET time) failed: no answer", 20));
    frames = browser->run("return tindra.frames;").get<double>();
    EXPECT_TRUE(browser->waitFor("tindra.frames > " + std::to_string(frames + 30), 5));
    close(hanging);
    allowBrowserNetworkErrors();
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PressTest,
                         ::testing::Values(Browser::Pointer::Mouse, Browser::Pointer::Touch),
                         [](const auto& info) {
                             return info.param == Browser::Pointer::Mouse ? "Mouse" : "Touch";
                         });

}  // namespace
