// The web page fixture.
#include "tests/web/web_page_fixture.h"

#include <iostream>
#include <regex>

namespace {
using json = nlohmann::json;
using testing_web::Browser;
using testing_web::ConsoleLine;

// Loading is a few MB over loopback and a wasm compile; generous for a loaded machine.
constexpr double kFirstFrameSeconds = 30;
constexpr double kStorageSeconds = 10;
}  // namespace

void WebPageFixture::SetUp() {
    server = std::make_unique<testing_web::PageServer>(TINDRA_SERVICES, TINDRA_WEB_PAGE,
                                                       TINDRA_CATALOGUE);
}

void WebPageFixture::TearDown() {
    if (!browser) return;
    for (const ConsoleLine& line : consoleLines()) {
        bool network = line.message.find("net::ERR_") != std::string::npos;
        if (networkErrorsAllowed_ && network) continue;
        EXPECT_NE(line.level, "SEVERE") << "console error: " << line.message;
    }
    if (HasFailure()) {
        for (const ConsoleLine& line : console_)
            std::cerr << "console " << line.level << ": " << line.message << "\n";
    }
    browser.reset();
}

Browser& WebPageFixture::startBrowser(Browser::Viewport viewport) {
    browser = std::make_unique<Browser>(viewport);
    return *browser;
}

void WebPageFixture::openGame(const json& options) {
    if (!browser) startBrowser();
    browser->addStartScript("window.tindraOptions = " + options.dump() + ";");
    browser->open(server->url());
    ASSERT_TRUE(browser->waitFor("window.tindra && tindra.firstFrameMs > 0", kFirstFrameSeconds))
        << "no frame drawn";
}

void WebPageFixture::reloadGame() {
    ASSERT_TRUE(browser->waitFor("!tindra.storageBusy()", kStorageSeconds))
        << "the browser did not store the progress";
    browser->reload();
    ASSERT_TRUE(browser->waitFor("window.tindra && tindra.firstFrameMs > 0", kFirstFrameSeconds))
        << "no frame drawn after the reload";
}

std::vector<std::string> WebPageFixture::visibleTexts() {
    return browser->run("return tindra.visibleTexts();").get<std::vector<std::string>>();
}

int WebPageFixture::shownCoins() {
    static const std::regex digits("[0-9]+");
    for (const std::string& text : visibleTexts()) {
        if (std::regex_match(text, digits)) return std::stoi(text);
    }
    return -1;
}

WebPageFixture::Canvas WebPageFixture::canvas() {
    json box = browser->run(
        "var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height, c.width, c.height];");
    return {box[0], box[1], box[2], box[3], box[4], box[5]};
}

const std::vector<ConsoleLine>& WebPageFixture::consoleLines() {
    for (ConsoleLine& line : browser->takeConsole())
        console_.push_back(std::move(line));
    return console_;
}

int WebPageFixture::countConsole(const std::string& text) {
    int count = 0;
    for (const ConsoleLine& line : consoleLines())
        count += line.message.find(text) != std::string::npos;
    return count;
}

bool WebPageFixture::waitForConsole(const std::string& text, double seconds, int count) {
    for (double waited = 0; waited <= seconds; waited += 0.05) {
        if (countConsole(text) >= count) return true;
        browser->waitFor("false", 0.05);
    }
    return false;
}
