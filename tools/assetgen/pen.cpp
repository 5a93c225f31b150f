// Pen drawing: coverage from the signed distance, clipping, outlines, shadows and shine.
#include "tools/assetgen/pen.h"

#include <utility>

namespace assetgen {

// Fills shapes by sampling their signed distance at pixel centres and turning it into coverage,
// which the canvas blends with a paint. Paints are functions of the local point, so gradients move
// and scale with the shape. within, clipped and faded return altered copies of a pen, which share
// the canvas or reach box they point to. Outlines, shadows and shine all end in fill.
Paint solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Paint linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    Vec2 axis = p1 - p0;
    // Equal end points would divide by zero; with this floor the projection is 0 and the paint is
    // c0 everywhere.
    float len2 = std::max(dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return mix(c0, c1, clamp01(dot(p - p0, axis) / len2)); };
}

Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return mix(inner, outer, clamp01(length(p - centre) / radius)); };
}

Pen Pen::within(const Affine& local) const {
    Pen p = *this;
    // The new map applies `local` first and then this pen's map. The clip is already in pixels, so
    // it stays put.
    p.map_ = map_ * local;
    return p;
}

Pen Pen::clipped(Shape clip) const {
    Pen p = *this;
    Shape inPixels = transformed(std::move(clip), map_);
    // Nested clips intersect, so a new clip can only narrow the area.
    if (clip_) inPixels = intersect(*clip_, std::move(inPixels));
    p.clip_ = std::make_shared<const Shape>(std::move(inPixels));
    return p;
}

Pen Pen::faded(float opacity) const {
    Pen p = *this;
    p.opacity_ *= opacity;
    return p;
}

void Pen::fill(const Shape& s, const Paint& paint, float feather) const {
    Box px = map_.map(s.bounds).grown(feather + 2);
    if (clip_)
        px = Box{{std::max(px.min.x, clip_->bounds.min.x - 2),
                  std::max(px.min.y, clip_->bounds.min.y - 2)},
                 {std::min(px.max.x, clip_->bounds.max.x + 2),
                  std::min(px.max.y, clip_->bounds.max.y + 2)}};
    // A measuring pen has a null canvas, so it must return before anything below reads it.
    if (reach_) {
        *reach_ = reach_->united(px);
        return;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(px.min.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(px.min.y)));
    int x1 = std::min(canvas_->width(), static_cast<int>(std::ceil(px.max.x)));
    int y1 = std::min(canvas_->height(), static_cast<int>(std::ceil(px.max.y)));
    Affine back = map_.inverse();
    float unit = map_.unit();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 centre{x + 0.5f, y + 0.5f};
            float cover = opacity_;
            if (clip_) cover = clamp01(0.5f - clip_->distance(centre));
            if (cover <= 0) continue;
            Vec2 local = back.apply(centre);
            // Coverage falls in a straight line across `feather` pixels centred on the edge. With
            // a feather of 4, a point 1 pixel inside gives 0.5 + 1/4 = 0.75.
            cover *= clamp01(0.5f - s.distance(local) * unit / feather);
            if (cover > 0) canvas_->blend(x, y, paint(local), cover);
        }
}

void Pen::outlined(const Shape& s, const Paint& paint, Rgba outline, float width) const {
    // The grown shape goes first; the second fill covers its middle and leaves a rim of `width`.
    fill(offset(s, width), outline);
    fill(s, paint);
}

void Pen::shadow(const Shape& s, Vec2 by, Rgba c, float blurUnits) const {
    Pen moved = this->moved(by);
    // With a blur of 8 and 0.5 pixels per unit, the shape grows by 2 units and fades over 4
    // pixels. The floor of 1 keeps the feather divisor above zero.
    moved.fill(offset(s, blurUnits * 0.25f), c, std::max(1.0f, blurUnits * map_.unit()));
}

void Pen::shine(const Shape& s, float strength) const {
    Box b = s.bounds;
    Vec2 from{b.min.x, b.min.y};
    Vec2 to{b.min.x + b.width() * 0.7f, b.min.y + b.height() * 0.8f};
    fill(s, linear(from, withAlpha(kWhite, strength), to, withAlpha(kWhite, 0)));
}

}  // namespace assetgen
