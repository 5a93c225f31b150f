// SdlInput: mouse, touch, keys and window lifecycle.
#include "engine/sdl/sdl_input.h"

#include "engine/core/application.h"
#include "engine/core/director.h"

namespace engine {

namespace {
constexpr int kMouseFinger = 0, kSecondFinger = 1;
}  // namespace

Vec2 SdlInput::toDesign(float frameX, float frameY) const {
    return view_.frameToDesign(Vec2(frameX, frameY));
}

int SdlInput::freeFingerId() const {
    int id = 0;
    while (down_.count(id))
        ++id;
    return id;
}

void SdlInput::press(int id, Vec2 location) {
    down_[id] = location;
    queue_.pushTouch(id, TouchPhase::Began, location);
}

void SdlInput::cancelAll() {
    for (const auto& [id, location] : down_)
        queue_.pushTouch(id, TouchPhase::Cancelled, location);
    down_.clear();
    touches_.clear();
}

SdlInput::Outcome SdlInput::enterBackground() {
    if (background_) return Outcome::None;
    background_ = true;
    cancelAll();
    return Outcome::EnterBackground;
}

SdlInput::Outcome SdlInput::enterForeground() {
    if (!background_) return Outcome::None;
    background_ = false;
    return Outcome::EnterForeground;
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& event, Size windowSize) {
    Size frame = view_.getFrameSize();
    auto mouseLocation = [&](int x, int y) {
        float sx = windowSize.width > 0 ? frame.width / windowSize.width : 1;
        float sy = windowSize.height > 0 ? frame.height / windowSize.height : 1;
        return toDesign(float(x) * sx, float(y) * sy);
    };
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_WINDOWEVENT:
            return handleWindow(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
            return enterBackground();
        case SDL_APP_DIDENTERFOREGROUND:
            return enterForeground();
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                handleMouseButton(event.button, mouseLocation(event.button.x, event.button.y));
            }
            return Outcome::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && down_.count(kMouseFinger) &&
                (event.motion.state & SDL_BUTTON_LMASK)) {
                Vec2 location = mouseLocation(event.motion.x, event.motion.y);
                down_[kMouseFinger] = location;
                queue_.pushTouch(kMouseFinger, TouchPhase::Moved, location);
            }
            return Outcome::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            return Outcome::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            return Outcome::None;
        default:
            return Outcome::None;
    }
}

SdlInput::Outcome SdlInput::handleWindow(const SDL_WindowEvent& event) {
    if (lifecycle_ == Lifecycle::PageVisibility) {
        if (event.event == SDL_WINDOWEVENT_HIDDEN) return enterBackground();
        if (event.event == SDL_WINDOWEVENT_SHOWN) return enterForeground();
        return Outcome::None;
    }
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return enterBackground();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return enterForeground();
        case SDL_WINDOWEVENT_CLOSE:
            return Outcome::Quit;
        default:
            return Outcome::None;
    }
}

void SdlInput::handleMouseButton(const SDL_MouseButtonEvent& event, Vec2 location) {
    int id = event.button == SDL_BUTTON_LEFT    ? kMouseFinger
             : event.button == SDL_BUTTON_RIGHT ? kSecondFinger
                                                : -1;
    if (id < 0) return;
    bool isDown = down_.count(id) > 0;
    if (event.state == SDL_PRESSED && !isDown) {
        press(id, location);
    } else if (event.state == SDL_RELEASED && isDown) {
        down_.erase(id);
        queue_.pushTouch(id, TouchPhase::Ended, location);
    }
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& event) {
    Size frame = view_.getFrameSize();
    Vec2 location = toDesign(event.x * frame.width, event.y * frame.height);
    auto known = touches_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != touches_.end()) return;
        int id = freeFingerId();
        touches_[event.fingerId] = id;
        press(id, location);
        return;
    }
    if (known == touches_.end()) return;
    int id = known->second;
    if (event.type == SDL_FINGERMOTION) {
        down_[id] = location;
        queue_.pushTouch(id, TouchPhase::Moved, location);
    } else {
        touches_.erase(known);
        down_.erase(id);
        queue_.pushTouch(id, TouchPhase::Ended, location);
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    KeyCode key;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = KeyCode::Back;
            break;
        case SDLK_MENU:
            key = KeyCode::Menu;
            break;
        case SDLK_SPACE:
            key = KeyCode::Space;
            break;
        case SDLK_RETURN:
            key = KeyCode::Enter;
            break;
        default:
            return;
    }
    queue_.pushKey(key, event.type == SDL_KEYDOWN);
}

void passOnLifecycle(SdlInput::Outcome outcome, Application& application) {
    if (outcome == SdlInput::Outcome::EnterBackground) application.applicationDidEnterBackground();
    if (outcome == SdlInput::Outcome::EnterForeground) application.applicationWillEnterForeground();
}

}  // namespace engine
