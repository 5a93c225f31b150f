// Headless rounds for the balance report, and the report's text.
#include "app/game/balance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/game_app.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/random.h"
#include "engine/core/renderer.h"
#include "engine/core/settings.h"
#include "scene/autoplay.h"
#include "scene/hello_world.h"
#include "storage/user_data.h"

namespace {
constexpr float kDt = 1.0f / 60;

// A private writable folder, so the player's own save is never touched.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tindra-balance-XXXXXX");
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A director drawing nothing, on a view of the frame size; the start-up does the rest.
void startDirector(const BalanceOptions& options, engine::Renderer& renderer) {
    engine::Director::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(
        engine::GLView::createWithRect("Tindra balance", engine::Rect({}, options.frameSize)));
    director->setRenderer(&renderer);
}

void skipTutorial() {
    UserData::resetInstance();
    UserData::getInstance()->set_bool(false, "help");
    UserData::getInstance()->serialize();
}

float quantile(const std::vector<float>& sorted, float q) {
    if (sorted.empty()) return 0;
    float at = q * float(sorted.size() - 1);
    size_t low = size_t(at);
    size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - float(low));
}
}  // namespace

BalanceReport simulateBalance(const BalanceOptions& options) {
    ScratchFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::settings::set(engine::settings::kSeed, std::to_string(options.seed));
    engine::random::seedFromSettings();
    skipTutorial();
    engine::NullRenderer renderer;
    startDirector(options, renderer);
    engine::Director* director = engine::Director::getInstance();
    GameApp app;  // the game's own start-up: services, design resolution, first scene
    app.applicationDidFinishLaunching();
    AutoplayFinger finger({options.lag, true, options.seed});

    BalanceReport report;
    auto started = std::chrono::steady_clock::now();
    const HelloWorld* counted = nullptr;  // the last scene whose round was recorded
    int moneyAtStart = 0;
    const HelloWorld* seen = nullptr;
    // Bounded, should a round never end: the cap plus the fall and the fade for each.
    const uint64_t maxFrames = uint64_t(options.rounds) * uint64_t((options.roundCap + 30) / kDt);
    while (int(report.survival.size()) < options.rounds && report.frames < maxFrames) {
        director->mainLoop(kDt);
        ++report.frames;
        const HelloWorld* scene = AutoplayFinger::runningScene();
        if (scene && scene != seen) {
            seen = scene;
            moneyAtStart = scene->money;
        }
        if (scene && scene->exploded && scene != counted) {
            counted = scene;
            report.survival.push_back(scene->elapsed);
            report.coins += scene->money - moneyAtStart;
        } else if (scene && scene->running && scene->elapsed > options.roundCap) {
            director->getInputQueue().pushTouch(AutoplayFinger::kHoldingFinger,
                                                engine::TouchPhase::Ended, {0, 0});
        }
        finger.step(kDt);
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::Director::resetInstance();
    UserData::resetInstance();
    return report;
}

std::string formatBalanceReport(const BalanceReport& report, const BalanceOptions& options) {
    std::vector<float> sorted = report.survival;
    std::sort(sorted.begin(), sorted.end());
    double played = 0;
    for (float seconds : sorted)
        played += seconds;
    char line[200];
    std::string text;
    std::snprintf(line, sizeof line, "%zu rounds, finger lag %.2f s, seed %u\n", sorted.size(),
                  options.lag, options.seed);
    text += line;
    std::snprintf(line, sizeof line,
                  "survival in seconds: median %.2f, quartiles %.2f and %.2f, min %.2f, max %.2f\n",
                  quantile(sorted, 0.5f), quantile(sorted, 0.25f), quantile(sorted, 0.75f),
                  sorted.empty() ? 0 : sorted.front(), sorted.empty() ? 0 : sorted.back());
    text += line;

    constexpr float kBin = 5;  // seconds per histogram row
    constexpr int kBarWidth = 50;
    int bins = sorted.empty() ? 0 : int(sorted.back() / kBin) + 1;
    std::vector<int> counts(bins);
    for (float seconds : sorted)
        ++counts[int(seconds / kBin)];
    int most = counts.empty() ? 1 : std::max(1, *std::max_element(counts.begin(), counts.end()));
    for (int i = 0; i < bins; ++i) {
        std::snprintf(line, sizeof line, "%5.0f-%-5.0f s %5d |", i * kBin, (i + 1) * kBin,
                      counts[i]);
        text += line + std::string(size_t(counts[i] * kBarWidth / most), '#') + "\n";
    }
    double minutes = played / 60;
    std::snprintf(line, sizeof line, "coins: %d in %.1f s of play, %.1f per minute\n", report.coins,
                  played, minutes > 0 ? report.coins / minutes : 0.0);
    text += line;
    double realTime = double(report.frames) * kDt;
    std::snprintf(line, sizeof line, "wall time: %.2f s for %.0f s of frames (%.0fx real time)\n",
                  report.wallSeconds, realTime,
                  report.wallSeconds > 0 ? realTime / report.wallSeconds : 0.0);
    text += line;
    return text;
}
