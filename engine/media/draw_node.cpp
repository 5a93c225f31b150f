// DrawNode: dots as triangle fans, convex polygons as fans with mitred border bands.
#include "engine/media/draw_node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxMiter = 4.0f;  // sharp corners cut their mitre at this many half-widths

Vec2 edgeNormal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).normalized();
    return Vec2(-d.y, d.x);
}

// The offset from a corner to its mitred border point, for a half-width of 1.
Vec2 miter(Vec2 previous, Vec2 corner, Vec2 next) {
    Vec2 n1 = edgeNormal(previous, corner), n2 = edgeNormal(corner, next);
    Vec2 direction = (n1 + n2).normalized();
    float cosHalf = direction.x * n1.x + direction.y * n1.y;
    if (direction == Vec2() || cosHalf <= 1 / kMaxMiter) return n1 * kMaxMiter;
    return direction * (1 / cosHalf);
}

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const int segments = std::clamp(int(std::ceil(radius * 1.5f)), 16, 96);
    Color4B c = color.toColor4B();
    Vec2 previous = center + Vec2(radius, 0);
    for (int i = 1; i <= segments; ++i) {
        float angle = 2 * kPi * float(i) / float(segments);
        Vec2 point = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        addTriangle(center, previous, point, c);
        previous = point;
    }
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    // Repeated points would give edges without a direction.
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        if (points.empty() || !(points.back() == vertices[i])) points.push_back(vertices[i]);
    }
    while (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    const size_t n = points.size();
    if (n < 3) return;

    Color4B fill = fillColor.toColor4B();
    if (fill.a > 0) {
        for (size_t i = 1; i + 1 < n; ++i)
            addTriangle(points[0], points[i], points[i + 1], fill);
    }
    Color4B border = borderColor.toColor4B();
    if (borderWidth <= 0 || border.a == 0) return;
    std::vector<Vec2> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 offset =
            miter(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) * (borderWidth / 2);
        outer[i] = points[i] + offset;
        inner[i] = points[i] - offset;
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        addTriangle(outer[i], outer[j], inner[j], border);
        addTriangle(outer[i], inner[j], inner[i], border);
    }
}

void DrawNode::clear() {
    vertices_.clear();
}

Rect DrawNode::getDrawBounds() const {
    if (vertices_.empty()) return Rect();
    float minX = vertices_[0].position.x, maxX = minX;
    float minY = vertices_[0].position.y, maxY = minY;
    for (const ColoredVertex& v : vertices_) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    if (vertices_.empty() || opacity == 0) return;
    if (opacity == 255) {
        renderer.drawTriangles(transform, vertices_.data(), vertices_.size());
        return;
    }
    drawn_ = vertices_;
    for (ColoredVertex& v : drawn_)
        v.color.a = uint8_t(v.color.a * opacity / 255);
    renderer.drawTriangles(transform, drawn_.data(), drawn_.size());
}

}  // namespace engine
