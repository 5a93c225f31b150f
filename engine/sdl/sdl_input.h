// SdlInput: turns SDL events into the core's queued input and lifecycle changes.
//
// The left mouse button is finger 0 and the right button presses a second finger (id 1) at
// the pointer while it is held; touch-screen fingers take the lowest free ids. Escape (and
// the Android back key) is KeyCode::Back. Locations become design points through the GL
// view. Minimising the window or losing focus sends the app to the background, restoring or
// regaining focus brings it back; fingers still down are cancelled on the way out. In a web
// page only the page's visibility counts: a hidden tab is the background, focus is ignored.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/input_queue.h"

namespace engine {

class Application;
class GLView;

class SdlInput {
public:
    enum class Outcome { None, EnterBackground, EnterForeground, Quit };
    enum class Lifecycle { WindowFocus, PageVisibility };

    SdlInput(InputQueue& queue, const GLView& view, Lifecycle lifecycle = Lifecycle::WindowFocus)
        : queue_(queue), view_(view), lifecycle_(lifecycle) {}

    // `windowSize`: the window's size in the units of its mouse events.
    Outcome handle(const SDL_Event& event, Size windowSize);
    bool inBackground() const { return background_; }

private:
    Outcome handleWindow(const SDL_WindowEvent& event);
    Outcome enterBackground();
    Outcome enterForeground();
    void handleMouseButton(const SDL_MouseButtonEvent& event, Vec2 location);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    Vec2 toDesign(float frameX, float frameY) const;
    int freeFingerId() const;
    void press(int id, Vec2 location);
    void cancelAll();

    InputQueue& queue_;
    const GLView& view_;
    Lifecycle lifecycle_;
    std::map<int, Vec2> down_;             // our finger ids that are down, and where
    std::map<SDL_FingerID, int> touches_;  // touch-screen fingers → our ids
    bool background_ = false;
};

// Tells the application of an EnterBackground or EnterForeground outcome; the other
// outcomes are the host's to act on.
void passOnLifecycle(SdlInput::Outcome outcome, Application& application);

}  // namespace engine
