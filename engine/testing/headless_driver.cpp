// Headless driver: a director with a GL view of a given frame size and a null renderer,
// stepped at a fixed dt, with input pushed straight into its queue.
#include "engine/testing/headless_driver.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/renderer.h"

namespace engine::testing {

namespace {
NullRenderer& nullRenderer() {
    static NullRenderer renderer;
    return renderer;
}
}  // namespace

HeadlessDriver::HeadlessDriver(Size frameSize, float dt) : dt_(dt) {
    Director::resetInstance();
    Director& d = director();
    d.setOpenGLView(GLView::createWithRect("headless", Rect({}, frameSize)));
    d.setRenderer(&nullRenderer());
}

HeadlessDriver::~HeadlessDriver() {
    Director::resetInstance();
}

bool HeadlessDriver::launch() {
    Application* application = Application::getInstance();
    if (!application) return false;
    application->initGLContextAttrs();
    return application->applicationDidFinishLaunching();
}

void HeadlessDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        director().mainLoop(dt_);
}

void HeadlessDriver::runSeconds(float seconds) {
    runFrames(static_cast<int>(std::lround(seconds / dt_)));
}

void HeadlessDriver::touchBegan(int id, Vec2 location) {
    director().getInputQueue().pushTouch(id, TouchPhase::Began, location);
}
void HeadlessDriver::touchMoved(int id, Vec2 location) {
    director().getInputQueue().pushTouch(id, TouchPhase::Moved, location);
}
void HeadlessDriver::touchEnded(int id, Vec2 location) {
    director().getInputQueue().pushTouch(id, TouchPhase::Ended, location);
}
void HeadlessDriver::touchCancelled(int id, Vec2 location) {
    director().getInputQueue().pushTouch(id, TouchPhase::Cancelled, location);
}

void HeadlessDriver::tap(int id, Vec2 location) {
    touchBegan(id, location);
    runFrames(1);
    touchEnded(id, location);
    runFrames(1);
}

void HeadlessDriver::keyReleased(KeyCode key) {
    director().getInputQueue().pushKey(key, false);
}

void HeadlessDriver::enterBackground() {
    if (Application* application = Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

void HeadlessDriver::enterForeground() {
    if (Application* application = Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

}  // namespace engine::testing
