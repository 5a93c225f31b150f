// Browser: headless Chromium from Debian, driven through chromedriver's WebDriver protocol
// over HTTP on 127.0.0.1. One browser per test, with a fresh profile folder that goes away
// with it. Chromium's DevTools commands go through chromedriver too (viewport, scripts that
// run before a page's own, screenshots). Every failure of the protocol throws, which fails
// the test with the driver's message.
#pragma once

#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace testing_web {

struct ConsoleLine {
    std::string level;  // "SEVERE" for errors, "WARNING", "INFO", "DEBUG"
    std::string message;
};

class Browser {
public:
    struct Viewport {
        int width = 562, height = 1000;  // CSS pixels
        double deviceScale = 1;
    };

    explicit Browser(Viewport viewport);
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // Script that runs in every page this browser opens from now on, before the page's own.
    void addStartScript(const std::string& script);
    void open(const std::string& url);
    void reload();
    // Runs `body` as a function in the page and returns what it returns.
    nlohmann::json run(const std::string& body,
                       const nlohmann::json& args = nlohmann::json::array());
    // Polls `expression` until it is truthy; false after `seconds`.
    bool waitFor(const std::string& expression, double seconds);
    // The viewport as a PNG file's bytes.
    std::string screenshot();

    // A mouse button (or a touch screen finger) at a point of the viewport, in CSS pixels.
    enum class Pointer { Mouse, Touch };
    void press(Pointer pointer, double x, double y);
    void release(Pointer pointer);

    // Presses and releases a key: WebDriver's key value ("\uE00C" is Escape).
    void typeKey(const std::string& key);

    // Console lines and page errors since the last call.
    std::vector<ConsoleLine> takeConsole();

    nlohmann::json devtools(const std::string& command, const nlohmann::json& params = {});

private:
    nlohmann::json call(const std::string& method, const std::string& path,
                        const nlohmann::json& body = nullptr);
    void pointerActions(Pointer pointer, nlohmann::json actions);
    void startDriver();
    void startSession(const Viewport& viewport);

    std::string profile_;
    pid_t driver_ = -1;
    std::unique_ptr<httplib::Client> http_;
    std::string session_;
};

}  // namespace testing_web
