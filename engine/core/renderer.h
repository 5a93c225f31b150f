// The narrow drawing interface that nodes draw through. Back-ends: headless (draws
// nothing) and SDL (a window or an offscreen target).
#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame bracket; `design` is the visible size in design points.
    virtual void beginFrame(Size design, Color4B clear) = 0;
    virtual void endFrame() = 0;

    // A filled rectangle of `size` in node space, mapped by `transform`.
    virtual void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) = 0;
};

// A renderer that draws nothing; layout is unaffected.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    void drawSolidRect(const AffineTransform&, Size, Color4B) override {}
};

}  // namespace engine
