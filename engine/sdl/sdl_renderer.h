// SdlRenderer: draws the node tree through SDL_Renderer into a window or an offscreen
// picture, and writes PNG screenshots of finished frames.
//
// Design points (origin bottom left) map to frame pixels by the output width over the
// visible design width. Each quad takes the cheapest path SDL offers: a plain or rotated
// copy with colour and alpha modulation when the transform is a scale and rotation, and
// geometry only for skewed transforms; opaque pictures drawn at full opacity skip blending.
// With SDL's software renderer (offscreen, or a window's surface), small turned, mirrored or
// tinted quads (particles) are blended straight into the frame's pixels from cached turned
// copies, which SDL's software renderer would rebuild every draw.
#pragma once

#include <memory>
#include <string>

#include "engine/core/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws into a window; software or accelerated. Null and one log line when SDL refuses.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool accelerated);
    // Draws into an offscreen picture of the given pixel size with the software renderer;
    // needs no video driver.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    void beginFrame(Size design, Color4B clear) override;
    void endFrame() override;
    void drawSolidRect(const AffineTransform& transform, Size size, Color4B color) override;
    void drawQuad(const AffineTransform& transform, const TexturedQuad& quad) override;
    void drawTriangles(const AffineTransform& transform, const ColoredVertex* vertices,
                       size_t count) override;
    void drawText(const AffineTransform& transform, const TextBlock& text, Color4B tint,
                  RenderSlot& cache) override;
    void pushClip(const AffineTransform& transform, const Rect& rect) override;
    void popClip() override;

    // The next endFrame writes the finished frame to this PNG file before presenting it.
    void requestScreenshot(const std::string& pngPath);
    // Whether the last requested screenshot was written (false before any).
    bool screenshotWritten() const;

    // The finished frame of an offscreen renderer (ARGB8888), for a host that shows it
    // itself; null when drawing into a window.
    const SDL_Surface* offscreenFrame() const;

    int getOutputWidth() const;
    int getOutputHeight() const;

    struct State;  // the SDL objects and per-frame mapping, in sdl_renderer.cpp

private:
    explicit SdlRenderer(std::shared_ptr<State> state);
    void fillWithPart(const AffineTransform& transform, const TexturedQuad& quad, Color4B colour);
    std::shared_ptr<State> state_;
};

}  // namespace engine
