// Small 2D maths for the generator: points, boxes and affine maps (y down, image space).
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 rotated(Vec2 a, float degrees) {
    float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// An axis-aligned box; empty when min > max.
struct Box {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    static Box around(Vec2 centre, float rx, float ry) {
        return {{centre.x - rx, centre.y - ry}, {centre.x + rx, centre.y + ry}};
    }
    Box grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    Box united(const Box& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// p' = (a c; b d) p + (tx, ty). Maps local drawing units to canvas pixels.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degrees) {  // clockwise on screen (y down)
        float r = degrees * kPi / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        float det = a * d - b * c;
        Affine i{d / det, -b / det, -c / det, a / det, 0, 0};
        Vec2 t = i.apply({tx, ty});
        i.tx = -t.x;
        i.ty = -t.y;
        return i;
    }
    // How far one local unit reaches in pixels (geometric mean of the axes).
    float unit() const { return std::sqrt(std::fabs(a * d - b * c)); }
    Box map(const Box& box) const {
        Box out;
        for (Vec2 p : {box.min, box.max, Vec2{box.min.x, box.max.y}, Vec2{box.max.x, box.min.y}})
            out = out.united({apply(p), apply(p)});
        return out;
    }
};
// (l * r)(p) = l(r(p)).
inline Affine operator*(const Affine& l, const Affine& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,          l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

inline float clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
inline float smoothstep(float e0, float e1, float v) {
    float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

}  // namespace assetgen
