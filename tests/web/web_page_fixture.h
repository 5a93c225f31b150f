// A fixture that serves the built page on 127.0.0.1 and opens it in headless Chromium. Every
// test ends by checking that the page wrote no error to the console.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/web/browser.h"
#include "tests/web/page_server.h"

class WebPageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the browser; call once per test, before opening the game.
    testing_web::Browser& startBrowser(testing_web::Browser::Viewport viewport = {});
    // Opens the game with these page options (window.tindraOptions) and waits for its first
    // drawn frame.
    void openGame(const nlohmann::json& options = nlohmann::json::object());
    // Reloads the page once the browser has stored every change, and waits for the first frame.
    void reloadGame();

    // The texts of the labels on screen.
    std::vector<std::string> visibleTexts();
    // The coin count on screen (the only label of digits alone); -1 when there is none.
    int shownCoins();
    // The canvas's box in the viewport (CSS pixels) and its size in pixels.
    struct Canvas {
        double left, top, width, height;
        int pixelWidth, pixelHeight;
    };
    Canvas canvas();

    // Every console line so far, and how many hold `text`.
    const std::vector<testing_web::ConsoleLine>& consoleLines();
    int countConsole(const std::string& text);
    // Waits until `count` console lines hold `text`.
    bool waitForConsole(const std::string& text, double seconds, int count = 1);

    // The browser's own console errors for requests that fail (net::ERR_...) are expected.
    void allowBrowserNetworkErrors() { networkErrorsAllowed_ = true; }

    std::unique_ptr<testing_web::PageServer> server;
    std::unique_ptr<testing_web::Browser> browser;

private:
    std::vector<testing_web::ConsoleLine> console_;
    bool networkErrorsAllowed_ = false;
};
