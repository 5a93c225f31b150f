// tindra: the desktop game. A window of a phone's shape runs the game with the local
// services kit; mouse and touch screens are fingers, Escape is the back key. Where no
// display exists it writes a screenshot of the start screen instead.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop/desktop_flags.h"
#include "app/desktop/embedded_services.h"
#include "app/game/game_app.h"
#include "app/game/startup_assets.h"
#include "app/lab/balance_lab.h"
#include "engine/core/file_utils.h"
#include "engine/core/folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/sdl/desktop_host.h"
#include "kit/desktop/desktop_activity.h"
#include "kit/desktop/desktop_kit.h"
#include "kit/desktop/display_probe.h"
#include "kit/desktop/start_problem.h"
#include "scene/autoplay.h"
#include "services/online_settings.h"
#include "storage/file_key.h"

namespace {
constexpr uint64_t kHeadlessFrames = 60;
constexpr const char* kNoDisplayScreenshot = "tindra-start.png";

// Headless runs neither look for a display nor make a sound.
void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

engine::DesktopHostOptions hostOptions(const DesktopFlags& flags) {
    engine::DesktopHostOptions options;
    options.frameSize = flags.frameSize;
    options.window = !flags.headless;
    options.accelerated = flags.accelerated;
    options.maxFrames = flags.frames;
    if (flags.headless && options.maxFrames == 0) options.maxFrames = kHeadlessFrames;
    if (!flags.screenshot.empty()) {
        if (options.maxFrames == 0) options.maxFrames = kHeadlessFrames;
        options.screenshotFrame = options.maxFrames;
        options.screenshotPath = flags.screenshot;
    }
    return options;
}

// The assets folder setting as a full path, for messages.
std::string assetsFolder() {
    std::error_code ignored;
    std::string folder = engine::settings::get(engine::settings::kAssetsDir);
    return std::filesystem::absolute(folder, ignored).lexically_normal().string();
}

// What stops the game before its window opens, said in one line; empty when nothing does.
std::string startProblem(const engine::FolderLock& lock) {
    if (std::string missing = firstMissingStartupAsset(); !missing.empty())
        return "cannot start: the assets folder " + assetsFolder() + " has no " + missing +
               " (see --assets-dir)";
    if (!lock.held())
        return "another Tindra is already playing on the folder " +
               engine::FileUtils::getInstance()->getWritablePath() + " (" + lock.problem() +
               "); close it first, or give this one another --writable-dir";
    return "";
}

int finish(const engine::HostResult& result, const engine::DesktopHostOptions& options) {
    if (result.status == engine::HostStatus::StartFailed) {
        std::fprintf(stderr, "tindra: could not start: %s\n", result.message.c_str());
        return 1;
    }
    if (!options.screenshotPath.empty()) {
        if (!result.screenshotWritten) {
            std::fprintf(stderr, "tindra: no screenshot written to %s\n",
                         options.screenshotPath.c_str());
            return 1;
        }
        std::printf("tindra: %llu frames, screenshot in %s\n", (unsigned long long)result.frames,
                    options.screenshotPath.c_str());
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // The game's layers register their settings first, so that their flags are known and
    // --help lists them.
    FS::defineSaveKeySetting();
    defineAutoplaySetting();
    defineOnlineSettings();
    FlagsResult parsed = parseDesktopFlags({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tindra: %s (see tindra --help)\n", parsed.error.c_str());
        return 2;
    }
    const DesktopFlags& flags = parsed.flags;
    if (flags.help) {
        std::fputs(desktopHelp().c_str(), stdout);
        return 0;
    }
    for (const auto& [name, value] : flags.settings)
        engine::settings::set(name, value);
    if (!flags.reaction.empty()) engine::settings::set(kAutoplayReactionSetting, flags.reaction);
    // Before any thread starts: the lab forks its workers.
    if (flags.simulate > 0 || flags.lab.merging) {
        useDummyDrivers();
        return runBalanceLab(flags);
    }
    // A peer that hangs up while we write (the in-process server, an HTTPS transfer) must
    // fail that one write, not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    auto services = embedServicesUnlessConfigured();  // serves until the game ends
    if (flags.headless) useDummyDrivers();
    // One game per writable folder: a second would overwrite the first one's saves.
    engine::FolderLock lock(engine::FileUtils::getInstance()->getWritablePath());
    if (std::string problem = startProblem(lock); !problem.empty()) {
        kit::desktop::reportStartProblem(problem, !flags.headless);
        return 1;
    }

    engine::platformLog("main", "Tindra starting on the desktop");
    kit::install(std::make_unique<kit::desktop::DesktopKit>());
    kit::installActivity(std::make_unique<kit::desktop::DesktopActivity>());
    // The one application object, kept for the life of the process.
    auto* app = new GameApp();
    if (flags.autoplay)
        AutoplayFinger::attachToDirector({.reaction = autoplayReactionFromSettings()},
                                         autoplaySeedFromSettings());

    engine::DesktopHostOptions options = hostOptions(flags);
    std::string noDisplay;
    engine::HostResult result;
    if (flags.headless || kit::desktop::displayAvailable(noDisplay)) {
        result = engine::DesktopHost(options).run(*app);
        if (result.status == engine::HostStatus::NoDisplay) noDisplay = result.message;
    }
    if (!noDisplay.empty()) {
        DesktopFlags fallback = flags;
        fallback.headless = true;
        if (fallback.screenshot.empty()) fallback.screenshot = kNoDisplayScreenshot;
        std::fprintf(stderr,
                     "tindra: no display to open a window on (%s); writing a screenshot of the "
                     "start screen to %s instead\n",
                     noDisplay.c_str(), fallback.screenshot.c_str());
        useDummyDrivers();
        options = hostOptions(fallback);
        result = engine::DesktopHost(options).run(*app);
    }
    return finish(result, options);
}
