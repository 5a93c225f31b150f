// Drives the engine without a window: a frame size, frames at a fixed dt, touches by id at
// design points, key releases, and trips to the background and back.
#pragma once

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/geometry.h"

namespace engine::testing {

class HeadlessDriver {
public:
    // Resets the director, sets a GL view of the frame size and a null renderer.
    explicit HeadlessDriver(Size frameSize, float dt = 1.0f / 60);
    ~HeadlessDriver();

    Director& director() { return *Director::getInstance(); }
    float dt() const { return dt_; }

    // Asks the application (when one exists) for its GL context attributes, then runs its
    // start-up callback; false without an application or when start-up fails.
    bool launch();
    void runFrames(int frames);
    void runSeconds(float seconds);

    // Queued now, delivered at the start of the next frame.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Press at a point, run a frame, release, run a frame.
    void tap(int id, Vec2 location);
    void keyReleased(KeyCode key);

    // The application's background and foreground callbacks (when an Application exists).
    void enterBackground();
    void enterForeground();

private:
    float dt_;
};

}  // namespace engine::testing
