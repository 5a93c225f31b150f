// The narrow drawing interface that nodes draw through. Back-ends: headless (draws
// nothing) and SDL (a window or an offscreen target).
//
// Every call takes a transform from node space (design points, origin bottom left, y up)
// to screen design space; the back-end maps design points to frame pixels.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class Texture2D;
struct TextBlock;

enum class BlendMode {
    Normal,    // source over, straight alpha
    Additive,  // source added to the destination, weighted by its alpha
};

// One rectangle of a texture drawn onto a rectangle of node space.
struct TexturedQuad {
    const Texture2D* texture = nullptr;
    Rect source;                 // texture pixels as stored, origin top left
    bool sourceRotated = false;  // the source holds the picture turned 90° clockwise
    Rect destination;            // node space
    bool flippedX = false;       // mirror the picture inside the destination
    Color4B color;               // tint; alpha is the opacity
    BlendMode blend = BlendMode::Normal;
};

struct ColoredVertex {
    Vec2 position;  // node space
    Color4B color;
};

// What a back-end attaches to a texture or a label (an uploaded picture, rasterised text).
// The owner drops it when its content changes; the back-end rebuilds it on the next draw.
class RenderResource {
public:
    virtual ~RenderResource() = default;
};
using RenderSlot = std::unique_ptr<RenderResource>;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame bracket; `design` is the visible size in design points.
    virtual void beginFrame(Size design, Color4B clear) = 0;
    virtual void endFrame() = 0;

    // A filled rectangle of `size` in node space, mapped by `transform`.
    virtual void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) = 0;

    // The calls below draw nothing unless a back-end overrides them.

    // A textured quad (sprites, nine-slice parts, particles, armature bones).
    virtual void drawQuad(const AffineTransform&, const TexturedQuad&) {}

    // Untextured triangles, every three vertices one triangle (draw nodes).
    virtual void drawTriangles(const AffineTransform&, const ColoredVertex*, size_t) {}

    // A laid-out text block; `cache` keeps the rasterised text until its owner clears it.
    virtual void drawText(const AffineTransform&, const TextBlock&, Color4B, RenderSlot&) {}

    // Limits drawing to the screen bounds of a node-space rectangle until the matching
    // popClip (scrolling lists); nested clips intersect. Back-ends without clipping draw all.
    virtual void pushClip(const AffineTransform&, const Rect&) {}
    virtual void popClip() {}
};

// A renderer that draws nothing; layout is unaffected.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    void drawSolidRect(const AffineTransform&, Size, Color4B) override {}
};

}  // namespace engine
