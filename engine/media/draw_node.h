// DrawNode: filled dots and polygons (fill and border) in node space, drawn as coloured
// triangles. Colours are multiplied by the node's displayed opacity.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled disc.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A convex polygon filled with `fillColor` and outlined by a band of `borderWidth`
    // centred on its edges (no band when the width is 0 or less).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(vertices.data(), int(vertices.size()), fillColor, borderWidth, borderColor);
    }
    void clear();

    // The rectangle covering everything drawn (border bands included), in node space; empty
    // when nothing is drawn. The content size stays what the caller sets.
    Rect getDrawBounds() const;
    size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);

    std::vector<ColoredVertex> vertices_;  // every three one triangle
    std::vector<ColoredVertex> drawn_;     // scratch: vertices_ with the opacity applied
};

}  // namespace engine
