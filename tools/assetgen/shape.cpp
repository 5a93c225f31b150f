// The shape primitives and combinators.
#include "tools/assetgen/shape.h"

#include <utility>

namespace assetgen {

// Builds each shape as a distance function paired with a bounding box, with y pointing down.
// Combinators move the distance functions of their inputs into a new one, so a drawing becomes a
// tree of calls evaluated per point. A pen visits only the pixels near the bounds, so the box must
// cover the whole shape or parts of it are cut off.
Shape circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return length(p - c) - r; }, Box::around(c, r, r)};
}

// Inigo Quilez's cheap ellipse bound: exact on the edge, close enough near it.
static float ellipseDistance(Vec2 p, float rx, float ry) {
    // k0 is 1 on the edge, and dividing by k1 turns the scaled value back into units. For radii 20
    // and 10 at (30, 0), k0 is 1.5 and k1 is 0.075, giving a distance of 10. Both radii must be
    // non-zero.
    float k0 = std::sqrt(p.x * p.x / (rx * rx) + p.y * p.y / (ry * ry));
    float k1 = std::sqrt(p.x * p.x / (rx * rx * rx * rx) + p.y * p.y / (ry * ry * ry * ry));
    // At the centre k1 is 0, so the depth to the nearest edge is returned instead of 0/0.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

Shape ellipse(Vec2 c, float rx, float ry) {
    return {[=](Vec2 p) { return ellipseDistance(p - c, rx, ry); }, Box::around(c, rx, ry)};
}

Shape egg(Vec2 c, float rx, float ry, float taper) {
    auto d = [=](Vec2 p) {
        Vec2 q = p - c;
        float v = std::clamp(q.y / ry, -1.0f, 1.0f);
        // A taper of 0.2 makes the width factor 0.8 at the top and 1.2 at the bottom. The taper
        // must stay below 1, or the factor reaches 0 at the top and divides by zero.
        float widen = 1 + taper * v;  // y down: the top (v < 0) is narrower
        return ellipseDistance({q.x / widen, q.y}, rx, ry) * (0.5f + 0.5f * widen);
    };
    return {d, Box::around(c, rx * (1 + taper), ry)};
}

Shape roundedBox(Vec2 c, Vec2 half, float radius) {
    auto d = [=](Vec2 p) {
        // Measures from an inner box smaller by `radius`, then takes the radius off again. For
        // half sizes 20 and 10 with radius 4, the point (23, 0) from the centre gives q = (7, -6)
        // and a distance of 7 - 4 = 3. The radius should not exceed the smaller half size.
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
    return {d, Box::around(c, half.x, half.y)};
}

static float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    // Clamping t gives the round ends; a segment of zero length is treated as the point `a`.
    float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0;
    return length(p - (a + ab * t));
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
    Box box = Box{a, a}.united({b, b}).grown(radius);
    return {[=](Vec2 p) { return segmentDistance(p, a, b) - radius; }, box};
}

// `toDeg` must not be below `fromDeg`, so an arc across 0 degrees is written as 300 to 420, for
// example.
Shape arc(Vec2 c, float r, float fromDeg, float toDeg, float thickness) {
    float from = fromDeg * kPi / 180, to = toDeg * kPi / 180;
    auto d = [=](Vec2 p) {
        Vec2 q = p - c;
        float angle = std::atan2(q.y, q.x);
        // Bring the angle into [from, from + 2π) before testing the span.
        while (angle < from)
            angle += 2 * kPi;
        while (angle >= from + 2 * kPi)
            angle -= 2 * kPi;
        // Within the span the distance is to the circle line. Outside it, the nearer end point
        // counts, which rounds the ends.
        if (angle <= to) return std::fabs(length(q) - r) - thickness / 2;
        Vec2 e0 = c + Vec2{std::cos(from), std::sin(from)} * r;
        Vec2 e1 = c + Vec2{std::cos(to), std::sin(to)} * r;
        return std::min(length(p - e0), length(p - e1)) - thickness / 2;
    };
    return {d, Box::around(c, r + thickness, r + thickness)};
}

Shape polygon(std::vector<Vec2> points) {
    Box box;
    for (Vec2 p : points)
        box = box.united({p, p});
    // The points are moved away here, so the box has to be computed before this line.
    auto d = [pts = std::move(points)](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            best = std::min(best, segmentDistance(p, pts[j], pts[i]));
            // Each crossing of a ray towards +x flips `inside`. The one-sided comparison counts a
            // shared corner once and skips level edges, so the division below has a non-zero
            // divisor.
            bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
            if (crosses &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
    return {d, box};
}

Shape star(Vec2 c, int points, float outer, float inner, float rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius. Five points give ten corners 36
        // degrees apart, and a rotation of -90 puts the first outer one at the top.
        float angle = (rotationDeg + 180.0f * i / points) * kPi / 180;
        float r = i % 2 ? inner : outer;
        pts.push_back(c + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
    return polygon(std::move(pts));
}

Shape ring(Vec2 c, float r, float thickness) {
    float h = thickness / 2;
    return {[=](Vec2 p) { return std::fabs(length(p - c) - r) - h; }, Box::around(c, r + h, r + h)};
}

// The distance ignores x0, x1 and `bottom`, which only set the bounds. `highest` must be no lower
// on screen than the curve's peak.
Shape belowCurve(std::function<float(float)> top, float x0, float x1, float highest, float bottom) {
    return {[top = std::move(top)](Vec2 p) { return top(p.x) - p.y; },
            {{x0, highest}, {x1, bottom}}};
}

Shape unite(Shape a, Shape b) {
    Box box = a.bounds.united(b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                return std::min(a(p), b(p));
            },
            box};
}

Shape intersect(Shape a, Shape b) {
    Box box{{std::max(a.bounds.min.x, b.bounds.min.x), std::max(a.bounds.min.y, b.bounds.min.y)},
            {std::min(a.bounds.max.x, b.bounds.max.x), std::min(a.bounds.max.y, b.bounds.max.y)}};
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                return std::max(a(p), b(p));
            },
            box};
}

Shape subtract(Shape a, Shape b) {
    Box box = a.bounds;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                // Negating b swaps its inside and outside, so this is the intersection of a with
                // everything outside b.
                return std::max(a(p), -b(p));
            },
            box};
}

Shape offset(Shape s, float by) {
    // Shrinking keeps the old bounds, which are larger than needed but still cover the shape.
    Box box = s.bounds.grown(std::max(by, 0.0f));
    return {[d = std::move(s.distance), by](Vec2 p) { return d(p) - by; }, box};
}

Shape transformed(Shape s, const Affine& map) {
    Box box = map.map(s.bounds);
    Affine back = map.inverse();
    float unit = map.unit();
    // The point goes back to the shape's own units and the distance is scaled out again: at scale
    // 2, 3 units away becomes 6. One factor serves all directions, hence the uniform scale.
    return {[d = std::move(s.distance), back, unit](Vec2 p) { return d(back.apply(p)) * unit; },
            box};
}

}  // namespace assetgen
