// A pen draws shapes onto a canvas through a local-to-pixel map, optionally clipped by a
// shape. The art is drawn in design points; the map decides the resolution.
#pragma once

#include <functional>
#include <memory>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shape.h"

namespace assetgen {

using Paint = std::function<Rgba(Vec2 local)>;

Paint solid(Rgba c);
// From c0 at p0 to c1 at p1, held beyond both ends.
Paint linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);
// From `inner` at the centre to `outer` at `radius` and beyond.
Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

class Pen {
public:
    Pen(Canvas& canvas, Affine toPixels) : canvas_(&canvas), map_(toPixels) {}
    // A pen that draws nothing and grows `reach` by the pixel bounds of every stroke.
    Pen(Box& reach, Affine toPixels) : reach_(&reach), map_(toPixels) {}
    const Affine& map() const { return map_; }
    // A pen whose local units are those of `local` inside this pen's.
    Pen within(const Affine& local) const;
    Pen moved(Vec2 by) const { return within(Affine::translate(by)); }
    // A pen that only draws inside `clip` (local units of this pen).
    Pen clipped(Shape clip) const;
    // A pen whose every stroke is `opacity` as strong.
    Pen faded(float opacity) const;

    // `feather` widens the soft edge, in pixels (1 is a crisp anti-aliased edge).
    void fill(const Shape& s, const Paint& paint, float feather = 1) const;
    void fill(const Shape& s, Rgba c, float feather = 1) const { fill(s, solid(c), feather); }
    // An outline of `width` units around the shape, then the shape itself.
    void outlined(const Shape& s, const Paint& paint, Rgba outline, float width) const;
    // A soft drop shadow of the shape.
    void shadow(const Shape& s, Vec2 by, Rgba c, float blurUnits) const;
    // A soft white shine: the shape shrunk, faded towards its lower right.
    void shine(const Shape& s, float strength) const;

private:
    Canvas* canvas_ = nullptr;
    Box* reach_ = nullptr;
    Affine map_;
    std::shared_ptr<const Shape> clip_;  // in pixel space
    float opacity_ = 1;
};

}  // namespace assetgen
