// BrowserHost: the canvas, start-up and one game frame per animation frame.
#include "engine/web/browser_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

#include "engine/audio/sdl_audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/web/frame_timer.h"
#include "engine/web/page.h"

namespace engine::web {

namespace {
// A frame asked for sooner than this before its time waits for the next animation frame, so
// a 120 Hz screen still runs the game at its own interval.
constexpr double kEarlyFrameSlack = 0.002;
// A long stall (a hidden tab, a debugger) must not become one huge step.
constexpr double kLongestStep = 0.25;

double secondsNow() {
    return emscripten_get_now() / 1000.0;
}
}  // namespace

struct BrowserHost::Loop {
    Loop(Application& application, const BrowserHostOptions& options)
        : application(application), options(options) {}

    Application& application;
    const BrowserHostOptions& options;
    float aspect = 0;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlInput> input;
    std::vector<uint32_t> canvasPixels;  // the frame as the canvas takes it
    FrameTimer timer;
    double lastFrame = 0;
    uint64_t frames = 0;
    bool firstFrameReported = false;

    ~Loop() {
        Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }

    bool open() {
        // Each kind of pointer arrives once: no mouse made from touches, no touch from mice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("browser: no video: %s", SDL_GetError());
            return false;
        }
        float pageAspect = phoneShapedPageAspect();
        aspect = pageAspect > 0 ? pageAspect : options.phoneAspect;
        CanvasPixels pixels = fitCanvas(aspect, options.maxPixelWidth);

        Director* director = Director::getInstance();
        application.initGLContextAttrs();
        director->setOpenGLView(GLView::createWithRect(
            options.title, Rect(0, 0, float(pixels.width), float(pixels.height))));
        // SDL's window brings the canvas's input; the frames are drawn offscreen with the
        // desktop's pixel layout and shown by the page (SDL's own canvas surface would swap
        // colour channels on every draw).
        window = SDL_CreateWindow(options.title.c_str(), 0, 0, pixels.width, pixels.height,
                                  SDL_WINDOW_SHOWN);
        if (!window) {
            log("browser: no window on the canvas: %s", SDL_GetError());
            return false;
        }
        if (!makeRenderer(pixels)) return false;
        input = std::make_unique<SdlInput>(director->getInputQueue(), *director->getOpenGLView(),
                                           SdlInput::Lifecycle::PageVisibility);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onResize);
        return true;
    }

    bool makeRenderer(CanvasPixels pixels) {
        Director* director = Director::getInstance();
        director->setRenderer(nullptr);
        renderer = SdlRenderer::createOffscreen(pixels.width, pixels.height);
        if (!renderer) {
            log("browser: no picture of %dx%d to draw into", pixels.width, pixels.height);
            return false;
        }
        director->setRenderer(renderer.get());
        return true;
    }

    // The finished frame to the canvas: ARGB words become R, G, B, A bytes.
    void show() {
        const SDL_Surface* frame = renderer->offscreenFrame();
        size_t count = size_t(frame->w) * size_t(frame->h);
        canvasPixels.resize(count);
        for (int y = 0; y < frame->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
            uint32_t* out = canvasPixels.data() + size_t(y) * size_t(frame->w);
            for (int x = 0; x < frame->w; ++x) {
                uint32_t argb = row[x];
                out[x] = 0xFF000000u | (argb & 0x0000FF00u) | ((argb >> 16) & 0xFFu) |
                         ((argb & 0xFFu) << 16);
            }
        }
        putCanvasPixels(reinterpret_cast<const uint8_t*>(canvasPixels.data()), frame->w, frame->h);
    }

    // The page changed size: same aspect, new pixels (the layout stays as it is).
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
        auto* loop = static_cast<Loop*>(self);
        CanvasPixels pixels = fitCanvas(loop->aspect, loop->options.maxPixelWidth);
        int width = 0, height = 0;
        SDL_GetWindowSize(loop->window, &width, &height);
        if (pixels.width == width && pixels.height == height) return false;
        SDL_SetWindowSize(loop->window, pixels.width, pixels.height);
        Director::getInstance()->getOpenGLView()->setFrameSize(float(pixels.width),
                                                               float(pixels.height));
        loop->makeRenderer(pixels);
        return false;
    }

    void pumpEvents() {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_Event event;
        // A Quit changes nothing: a page is closed by the browser, not by us.
        while (SDL_PollEvent(&event))
            passOnLifecycle(input->handle(event, Size(float(width), float(height))), application);
    }

    void frame() {
        Director* director = Director::getInstance();
        double interval = std::max(0.001, director->getAnimationInterval());
        double now = secondsNow();
        if (frames > 0 && !options.fixedStep && now - lastFrame < interval - kEarlyFrameSlack)
            return;
        pumpEvents();
        float dt = options.fixedStep || frames == 0
                       ? float(interval)
                       : float(std::min(now - lastFrame, kLongestStep));
        lastFrame = now;
        uint64_t steps = options.fixedStep ? uint64_t(std::max(1, options.stepsPerFrame)) : 1;
        if (options.pauseAtFrame) steps = std::min(steps, options.pauseAtFrame - frames);
        for (uint64_t step = 0; step < steps && !director->isEnded(); ++step) {
            // Only the last step of a fast-forward is drawn.
            director->setRenderer(step == steps - 1 ? renderer.get() : nullptr);
            director->mainLoop(dt);
            ++frames;
        }
        director->setRenderer(renderer.get());
        show();
        countFrames(frames);
        if (!firstFrameReported) reportFirstFrame();
        firstFrameReported = true;
        timer.frameDone(now, secondsNow() - now);
        if (options.frameReportSeconds > 0 && timer.elapsed(now) >= options.frameReportSeconds)
            report(now);
        if (director->isEnded()) {
            emscripten_cancel_main_loop();
            reportEnded();
        } else if (options.pauseAtFrame && frames >= options.pauseAtFrame) {
            emscripten_pause_main_loop();
            reportPaused(frames);
        }
    }

    void report(double now) {
        FrameTimer::Summary summary = timer.take(now);
        reportFrames(frames, summary.framesPerSecond, summary.meanWorkSeconds * 1000,
                     summary.worstWorkSeconds * 1000);
    }

    static void runFrame(void* self) { static_cast<Loop*>(self)->frame(); }
};

BrowserHost::BrowserHost(BrowserHostOptions options) : options_(std::move(options)) {}

BrowserHost::~BrowserHost() = default;

bool BrowserHost::start(Application& application) {
    loop_ = std::make_unique<Loop>(application, options_);
    if (!loop_->open()) return false;
    // The page keeps its sound for the life of the page; the browser lets it play once the
    // player has touched the page.
    AudioEngine::setInstance(std::make_unique<SdlAudioEngine>());
    if (!application.applicationDidFinishLaunching()) {
        log("browser: the application's start-up refused");
        return false;
    }
    // 0 frames per second: the browser's animation frames; false: main returns now.
    emscripten_set_main_loop_arg(Loop::runFrame, loop_.get(), 0, false);
    return true;
}

}  // namespace engine::web
