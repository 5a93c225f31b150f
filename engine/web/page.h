// The page around the game: the canvas's size in it, the options a page may give the game
// before it starts (window.tindraOptions), and what the game reports back (first frame, frame
// timer, pause and end). Reports go to the console and to window.tindra, which tests and
// benchmarks read; the page may also ask for the texts on screen (tindra.visibleTexts()).
#pragma once

#include <cstdint>
#include <string>

namespace engine::web {

struct CanvasPixels {
    int width = 0, height = 0;
};

// The page's own width over height when it is shaped like a phone held upright, else 0.
float phoneShapedPageAspect();
// Sizes the canvas to the largest box of this aspect that fits the page and returns its
// pixels: CSS pixels times the device pixel ratio, at most `maxWidth` wide.
CanvasPixels fitCanvas(float aspect, int maxWidth);

// Shows a frame on the canvas: width × height pixels of R, G, B, A bytes (A is ignored).
void putCanvasPixels(const uint8_t* rgba, int width, int height);

// window.tindraOptions[name] as text; empty when not given.
std::string pageOption(const char* name);
double pageNumberOption(const char* name, double fallback);

// Where the page came from ("http://127.0.0.1:8080"): its own server answers the game.
std::string pageOrigin();

// The folder that lives in the browser's persistent storage (set up before main runs).
std::string persistentFolder();

void reportFirstFrame();
// The game frames run so far (tindra.frames), after every animation frame.
void countFrames(uint64_t frames);
// The frame timer's report (tindra.fps, workMs, worstWorkMs; tindra.reports counts them).
void reportFrames(uint64_t frames, double framesPerSecond, double meanWorkMs, double worstWorkMs);
void reportPaused(uint64_t frame);
void reportEnded();

}  // namespace engine::web
