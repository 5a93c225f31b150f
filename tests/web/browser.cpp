// Browser: chromedriver as a child process, one session, JSON over HTTP.
#include "tests/web/browser.h"

#include "tests/web/page_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace testing_web {

namespace {
using json = nlohmann::json;

constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kDriver = "chromedriver";
constexpr double kDriverStartSeconds = 15;

std::string decodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string bytes;
    int bits = 0, buffer = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

json chromiumArguments(const std::string& profile, const Browser::Viewport& viewport) {
    json args = {
        "--headless=new",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--autoplay-policy=no-user-gesture-required",
        "--user-data-dir=" + profile,
        "--window-size=" + std::to_string(viewport.width) + "," + std::to_string(viewport.height)};
    if (geteuid() == 0) args.push_back("--no-sandbox");  // Chromium refuses root otherwise
    return args;
}
}  // namespace

Browser::Browser(Viewport viewport) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tindra-browser-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary profile folder");
    profile_ = pattern;
    startDriver();
    startSession(viewport);
}

Browser::~Browser() {
    if (!session_.empty()) http_->Delete(("/session/" + session_).c_str());
    if (driver_ > 0) {
        kill(driver_, SIGTERM);
        waitpid(driver_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
}

void Browser::startDriver() {
    int port = freeLoopbackPort();
    std::string portFlag = "--port=" + std::to_string(port);
    std::string logFlag = "--log-path=" + profile_ + "/chromedriver.log";
    driver_ = fork();
    if (driver_ == 0) {
        int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp(kDriver, kDriver, portFlag.c_str(), logFlag.c_str(), nullptr);
        _exit(127);
    }
    if (driver_ < 0) throw std::runtime_error("cannot start chromedriver");
    http_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    http_->set_read_timeout(60, 0);
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kDriverStartSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto reply = http_->Get("/status"); reply && reply->status == 200) return;
        if (waitpid(driver_, nullptr, WNOHANG) == driver_) {
            driver_ = -1;
            throw std::runtime_error(
                "chromedriver exited at start (is chromium-driver installed?)");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("chromedriver did not answer on 127.0.0.1");
}

void Browser::startSession(const Viewport& viewport) {
    json capabilities = {{"browserName", "chrome"},
                         {"goog:chromeOptions",
                          {{"binary", kChromium}, {"args", chromiumArguments(profile_, viewport)}}},
                         {"goog:loggingPrefs", {{"browser", "ALL"}}}};
    json reply = call("POST", "/session", {{"capabilities", {{"alwaysMatch", capabilities}}}});
    session_ = reply.value("sessionId", "");
    if (session_.empty()) throw std::runtime_error("chromedriver gave no session");
    devtools("Emulation.setDeviceMetricsOverride", {{"width", viewport.width},
                                                    {"height", viewport.height},
                                                    {"deviceScaleFactor", viewport.deviceScale},
                                                    {"mobile", false}});
}

json Browser::call(const std::string& method, const std::string& path, const json& body) {
    std::string url = path == "/session" ? path : "/session/" + session_ + path;
    httplib::Result reply =
        method == "GET"
            ? http_->Get(url.c_str())
            : http_->Post(url.c_str(), body.is_null() ? "{}" : body.dump(), "application/json");
    if (!reply) throw std::runtime_error("no answer from chromedriver for " + path);
    json answer = json::parse(reply->body, nullptr, false);
    if (answer.is_discarded()) throw std::runtime_error("chromedriver: " + reply->body);
    json value = answer.value("value", json());
    if (reply->status != 200) {
        std::string message = value.is_object() ? value.value("message", reply->body) : reply->body;
        throw std::runtime_error(path + ": " + message);
    }
    return path == "/session" ? answer.value("value", json()) : value;
}

json Browser::devtools(const std::string& command, const json& params) {
    return call("POST", "/goog/cdp/execute",
                {{"cmd", command}, {"params", params.is_null() ? json::object() : params}});
}

void Browser::addStartScript(const std::string& script) {
    devtools("Page.addScriptToEvaluateOnNewDocument", {{"source", script}});
}

void Browser::open(const std::string& url) {
    call("POST", "/url", {{"url", url}});
}

void Browser::reload() {
    call("POST", "/refresh");
}

json Browser::run(const std::string& body, const json& args) {
    return call("POST", "/execute/sync", {{"script", body}, {"args", args}});
}

bool Browser::waitFor(const std::string& expression, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        json value = run("try { return !!(" + expression + "); } catch (e) { return false; }");
        if (value.is_boolean() && value.get<bool>()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string Browser::screenshot() {
    return decodeBase64(call("GET", "/screenshot").get<std::string>());
}

void Browser::pointerActions(Pointer pointer, json actions) {
    json source = {{"type", "pointer"},
                   {"id", pointer == Pointer::Mouse ? "mouse" : "finger"},
                   {"parameters", {{"pointerType", pointer == Pointer::Mouse ? "mouse" : "touch"}}},
                   {"actions", std::move(actions)}};
    call("POST", "/actions", {{"actions", json::array({source})}});
}

void Browser::press(Pointer pointer, double x, double y) {
    pointerActions(pointer, json::array({{{"type", "pointerMove"},
                                          {"duration", 0},
                                          {"origin", "viewport"},
                                          {"x", int(x)},
                                          {"y", int(y)}},
                                         {{"type", "pointerDown"}, {"button", 0}}}));
}

void Browser::release(Pointer pointer) {
    pointerActions(pointer, json::array({{{"type", "pointerUp"}, {"button", 0}}}));
}

void Browser::typeKey(const std::string& key) {
    json source = {{"type", "key"},
                   {"id", "keyboard"},
                   {"actions", json::array({{{"type", "keyDown"}, {"value", key}},
                                            {{"type", "keyUp"}, {"value", key}}})}};
    call("POST", "/actions", {{"actions", json::array({source})}});
}

std::vector<ConsoleLine> Browser::takeConsole() {
    std::vector<ConsoleLine> lines;
    for (const json& entry : call("POST", "/se/log", {{"type", "browser"}}))
        lines.push_back({entry.value("level", ""), entry.value("message", "")});
    return lines;
}

}  // namespace testing_web
