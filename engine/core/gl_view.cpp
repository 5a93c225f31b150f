// GL view: the frame in pixels, the design resolution and the visible size it gives.
#include "engine/core/director.h"

namespace engine {

namespace {
// A portrait phone-like window when no size is asked for.
constexpr Size kDefaultFrameSize{720, 1280};
}  // namespace

GLView* GLView::create(const std::string& title) {
    return createAutoreleased<GLView>(title, kDefaultFrameSize);
}

GLView* GLView::createWithRect(const std::string& title, Rect rect) {
    return createAutoreleased<GLView>(title, rect.size);
}

bool GLView::init(const std::string& title, Size frameSize) {
    title_ = title;
    frameSize_ = frameSize;
    designSize_ = visibleSize_ = frameSize;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    updateVisibleSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    updateVisibleSize();
}

void GLView::updateVisibleSize() {
    // Fixed width: the design width fills the frame; the height follows the frame's aspect.
    if (designSize_.width <= 0 || frameSize_.width <= 0) {
        scaleX_ = scaleY_ = 1;
        visibleSize_ = frameSize_;
        return;
    }
    scaleX_ = scaleY_ = frameSize_.width / designSize_.width;
    visibleSize_ = {designSize_.width, frameSize_.height / scaleY_};
    designSize_ = visibleSize_;
}

Vec2 GLView::frameToDesign(Vec2 framePoint) const {
    return {framePoint.x / scaleX_, (frameSize_.height - framePoint.y) / scaleY_};
}

}  // namespace engine
