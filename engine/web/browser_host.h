// BrowserHost: the application loop of a web page. The game draws with the software renderer
// into the page's canvas, one frame per animation frame of the browser (no blocking loop, no
// threads). The canvas keeps the phone's aspect ratio inside the page, with as many pixels as
// the screen has (up to a cap); mouse and touch are fingers in design points, the page's
// visibility is the background and foreground, Escape is the back key.
//
// start() returns at once; the browser calls the frames from then on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/geometry.h"

namespace engine::web {

struct BrowserHostOptions {
    std::string title = "Tindra";
    // The canvas's width over its height where the page itself is not phone-shaped.
    float phoneAspect = 562.0f / 1000.0f;
    // Canvas pixels beyond this width add no detail to pictures made for it.
    int maxPixelWidth = 1125;
    bool fixedStep = false;          // dt is always the animation interval (repeatable runs)
    int stepsPerFrame = 1;           // with fixedStep: game frames per animation frame, only the
                                     // last one drawn (a fast-forward for tests)
    uint64_t pauseAtFrame = 0;       // stop the loop after this frame, for a screenshot; 0: never
    double frameReportSeconds = 10;  // how often the frame timer reports; 0: never
};

class BrowserHost {
public:
    explicit BrowserHost(BrowserHostOptions options);
    ~BrowserHost();

    // Opens the canvas, runs the application's start-up and hands the frames to the browser.
    // False (and one log line) when the start failed.
    bool start(Application& application);

    struct Loop;  // the per-frame state, in browser_host.cpp

private:
    BrowserHostOptions options_;
    std::unique_ptr<Loop> loop_;
};

}  // namespace engine::web
