// DesktopHost: the desktop's application loop. Opens an SDL window of the GL view's frame
// size (or an offscreen picture), runs the application's start-up, then Director::mainLoop
// at the director's animation interval, feeding SDL input into the director's input queue,
// until the window closes or Director::end() is called.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/application.h"
#include "engine/core/geometry.h"

namespace engine {

struct DesktopHostOptions {
    Size frameSize{563, 1024};  // pixels, for the GL view made when the director has none
    std::string title = "Tindra";
    bool window = true;            // false: draw offscreen with no window (a headless run)
    bool accelerated = false;      // SDL's accelerated renderer instead of the software one
    bool fixedStep = false;        // dt is always the animation interval and frames never wait
                                   // (always so offscreen)
    uint64_t maxFrames = 0;        // 0: no limit
    uint64_t screenshotFrame = 0;  // write `screenshotPath` when this frame is drawn; 0: never
    std::string screenshotPath;
};

enum class HostStatus {
    Ended,        // the window closed, Director::end() was called or maxFrames ran
    NoDisplay,    // SDL could not open a window; run again with window = false
    StartFailed,  // the renderer could not be made or the start-up callback refused
};

struct HostResult {
    HostStatus status = HostStatus::Ended;
    std::string message;  // why, for NoDisplay and StartFailed
    uint64_t frames = 0;
    bool screenshotWritten = false;
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {}

    HostResult run(Application& application);

private:
    DesktopHostOptions options_;
};

}  // namespace engine
