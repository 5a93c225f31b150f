// DesktopHost: window or offscreen picture, start-up and the paced frame loop.
#include "engine/sdl/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/sdl_audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {

namespace {

// The SDL window and its video subsystem, closed in reverse order.
class WindowSession {
public:
    ~WindowSession() {
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Empty on success, else why there is no window.
    std::string open(const std::string& title, Size frame) {
        // Each kind of pointer arrives once: no mouse made from touches, no touch from mice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        videoStarted_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(frame.width), int(frame.height), SDL_WINDOW_SHOWN);
        return window_ ? "" : SDL_GetError();
    }

    SDL_Window* window() const { return window_; }
    Size size() const {
        int w = 0, h = 0;
        if (window_) SDL_GetWindowSize(window_, &w, &h);
        return Size(float(w), float(h));
    }

private:
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
};

double secondsNow() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Delivers pending SDL events; false when the window asks to close.
bool pumpEvents(SdlInput& input, const WindowSession& session, Application& application) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlInput::Outcome outcome = input.handle(event, session.size());
        if (outcome == SdlInput::Outcome::Quit) return false;
        passOnLifecycle(outcome, application);
    }
    return true;
}

// The SDL audio engine for as long as the window plays.
class SoundForTheWindow {
public:
    explicit SoundForTheWindow(bool window) : installed_(window) {
        if (installed_) AudioEngine::setInstance(std::make_unique<SdlAudioEngine>());
    }
    ~SoundForTheWindow() {
        if (installed_) AudioEngine::setInstance(nullptr);
    }
    SoundForTheWindow(const SoundForTheWindow&) = delete;
    SoundForTheWindow& operator=(const SoundForTheWindow&) = delete;

private:
    bool installed_;
};

}  // namespace

HostResult DesktopHost::run(Application& application) {
    HostResult result;
    Director* director = Director::getInstance();
    application.initGLContextAttrs();
    if (!director->getOpenGLView()) {
        director->setOpenGLView(GLView::createWithRect(
            options_.title, Rect(0, 0, options_.frameSize.width, options_.frameSize.height)));
    }
    GLView* view = director->getOpenGLView();
    Size frame = view->getFrameSize();

    WindowSession session;
    std::unique_ptr<SdlRenderer> renderer;
    if (options_.window) {
        // Software-drawn, the window shows its own pixels (through X11 shared memory and the
        // like). Left to itself SDL backs the window's surface with an OpenGL texture when it
        // can, so that without a GPU Mesa's software rasteriser uploads and draws every frame
        // on a dozen threads. SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
        if (!options_.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        std::string failure = session.open(view->getTitle(), frame);
        if (!failure.empty()) {
            result.status = HostStatus::NoDisplay;
            result.message = "no window can be opened (" + failure + "); run headless instead";
            return result;
        }
        renderer = SdlRenderer::createForWindow(session.window(), options_.accelerated);
    } else {
        renderer = SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
    }
    if (!renderer) {
        result.status = HostStatus::StartFailed;
        result.message = "no renderer: " + std::string(SDL_GetError());
        return result;
    }
    director->setRenderer(renderer.get());
    // A window is where people play: it has sound. Headless runs stay silent.
    SoundForTheWindow sound(options_.window);
    if (!application.applicationDidFinishLaunching()) {
        director->setRenderer(nullptr);
        result.status = HostStatus::StartFailed;
        result.message = "the application's start-up refused";
        return result;
    }

    SdlInput input(director->getInputQueue(), *view);
    const bool fixedStep = options_.fixedStep || !options_.window;
    double last = secondsNow();
    while (!director->isEnded()) {
        if (options_.window && !pumpEvents(input, session, application)) break;
        double interval = std::max(0.001, director->getAnimationInterval());
        double now = secondsNow();
        // A long stall (a debugger, a dragged window) must not become one huge step.
        float dt = fixedStep ? float(interval) : float(std::min(now - last, 0.25));
        last = now;
        if (options_.screenshotFrame == result.frames + 1) {
            renderer->requestScreenshot(options_.screenshotPath);
        }
        director->mainLoop(dt);
        ++result.frames;
        if (options_.maxFrames && result.frames >= options_.maxFrames) break;
        if (!fixedStep) {
            double wait = last + interval - secondsNow();
            if (wait > 0) SDL_Delay(Uint32(wait * 1000));
        }
    }
    result.screenshotWritten = renderer->screenshotWritten();
    director->setRenderer(nullptr);
    return result;
}

}  // namespace engine
