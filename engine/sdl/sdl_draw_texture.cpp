// Textured draws: the transform decides between a plain copy, a rotated or mirrored copy and
// (for skew) textured geometry.
#include <cmath>

#include "engine/sdl/sdl_renderer_state.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 57.2957795f;

SDL_BlendMode blendFor(const TextureDraw& draw) {
    if (draw.blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    return draw.opaque && draw.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// The transform as a picture on screen: width and height scales, a clockwise angle and
// whether the picture comes out mirrored vertically. False when it skews.
struct ScreenPose {
    float scaleX, scaleY, radians;
    bool mirroredY;
};

bool poseOf(const AffineTransform& p, ScreenPose& pose) {
    float scaleX = std::hypot(p.a, p.b);
    float columnY = std::hypot(p.c, p.d);
    if (scaleX == 0 || columnY == 0) return false;
    float radians = std::atan2(p.b, p.a);
    float cosA = std::cos(radians), sinA = std::sin(radians);
    // The node's y axis must stand at right angles to its x axis on screen.
    float skew = p.c * cosA + p.d * sinA;
    if (std::fabs(skew) > 1e-3f * columnY) return false;
    float down = p.c * sinA - p.d * cosA;  // picture height along the screen's "down"
    pose = {scaleX, std::fabs(down), radians, down < 0};
    return true;
}

// An upright stretched copy from the texture's copies of steady stretches; false (nothing
// drawn) when the draw does not qualify or its copy is not made yet.
bool copyFromScaled(SdlRenderer::State& state, const TextureDraw& draw, const SDL_FRect& target) {
    // Where SDL's software renderer puts the copy: the target cut to whole pixels.
    SDL_Rect onScreen{int(target.x), int(target.y), int(target.w), int(target.h)};
    const SDL_Rect& s = draw.source;
    // Under a clip SDL also cuts the source, which a whole copy cannot follow.
    if (!draw.scaled || (onScreen.w == s.w && onScreen.h == s.h) ||
        SDL_RenderIsClipEnabled(state.renderer))
        return false;
    SDL_Texture* copy =
        draw.scaled->get(state.renderer, draw.texture, s, onScreen.w, onScreen.h, state.frame);
    if (!copy) return false;
    SDL_SetTextureBlendMode(copy, blendFor(draw));
    SDL_SetTextureColorMod(copy, draw.color.r, draw.color.g, draw.color.b);
    SDL_SetTextureAlphaMod(copy, draw.color.a);
    SDL_RenderCopy(state.renderer, copy, nullptr, &onScreen);
    return true;
}

void copyWithPose(SdlRenderer::State& state, const AffineTransform& p, const TextureDraw& draw,
                  const ScreenPose& pose) {
    const Rect& d = draw.destination;
    Vec2 centre = p.apply(Vec2(d.getMidX(), d.getMidY()));
    float width = d.size.width * pose.scaleX, height = d.size.height * pose.scaleY;
    bool flipH = draw.flippedX, flipV = pose.mirroredY;
    double degrees = pose.radians * kRadToDeg;
    if (draw.sourceRotated) {
        // The stored picture is turned back a quarter; mirror axes swap with it.
        std::swap(width, height);
        std::swap(flipH, flipV);
        degrees -= 90;
    }
    if (drawPosed(state, draw, {centre, width, height, flipH, flipV, degrees})) return;
    SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    if (!flipH && !flipV && std::fabs(degrees) < 1e-3) {
        state.prepareTarget(blendFor(draw) == SDL_BLENDMODE_NONE ? &target : nullptr);
        if (!copyFromScaled(state, draw, target))
            SDL_RenderCopyF(state.renderer, draw.texture, &draw.source, &target);
        return;
    }
    state.prepareTarget(nullptr);
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(state.renderer, draw.texture, &draw.source, &target, degrees, nullptr,
                      SDL_RendererFlip(flip));
}

// Skewed: four textured vertices.
void drawSkewed(SdlRenderer::State& state, const AffineTransform& p, const TextureDraw& draw) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(draw.texture, nullptr, nullptr, &texW, &texH);
    if (texW == 0 || texH == 0) return;
    const Rect& d = draw.destination;
    const SDL_Rect& s = draw.source;
    SDL_Color color{draw.color.r, draw.color.g, draw.color.b, draw.color.a};
    // Corners as (node x, node y, upright u, upright v), v down from the picture's top.
    const float corners[4][4] = {{d.getMinX(), d.getMaxY(), 0, 0},
                                 {d.getMaxX(), d.getMaxY(), 1, 0},
                                 {d.getMaxX(), d.getMinY(), 1, 1},
                                 {d.getMinX(), d.getMinY(), 0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 at = p.apply(Vec2(corners[i][0], corners[i][1]));
        float u = draw.flippedX ? 1 - corners[i][2] : corners[i][2], v = corners[i][3];
        // Stored turned clockwise: upright (u, v) sits at (1 - v, u) of the source.
        float su = draw.sourceRotated ? 1 - v : u, sv = draw.sourceRotated ? u : v;
        vertices[i] = {{at.x, at.y},
                       color,
                       {(float(s.x) + su * float(s.w)) / float(texW),
                        (float(s.y) + sv * float(s.h)) / float(texH)}};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    state.prepareTarget(nullptr);
    SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(draw.texture, 255);
    SDL_RenderGeometry(state.renderer, draw.texture, vertices, 4, indices, 6);
}

}  // namespace

void drawTexture(SdlRenderer::State& state, const AffineTransform& transform,
                 const TextureDraw& draw) {
    if (!draw.texture || draw.color.a == 0) return;
    AffineTransform p = state.toPixels(transform);
    SDL_SetTextureBlendMode(draw.texture, blendFor(draw));
    ScreenPose pose;
    if (!poseOf(p, pose)) {
        if (p.a * p.d - p.b * p.c != 0) drawSkewed(state, p, draw);
        return;
    }
    SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
    SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
    copyWithPose(state, p, draw, pose);
}

}  // namespace engine
