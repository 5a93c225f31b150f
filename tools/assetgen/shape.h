// Shapes as signed distance functions (negative inside, in local units) with their bounds,
// the primitives the art is built from and the ways to combine them.
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/geom.h"

namespace assetgen {

struct Shape {
    std::function<float(Vec2)> distance;
    Box bounds;
};

Shape circle(Vec2 c, float r);
Shape ellipse(Vec2 c, float rx, float ry);
// An egg standing upright: narrower at the top by `taper` (0 gives an ellipse).
Shape egg(Vec2 c, float rx, float ry, float taper);
Shape roundedBox(Vec2 c, Vec2 half, float radius);
// A thick line with round ends.
Shape capsule(Vec2 a, Vec2 b, float radius);
// A thick arc with round ends; angles in degrees, 0 = right, clockwise on screen.
Shape arc(Vec2 c, float r, float fromDeg, float toDeg, float thickness);
Shape polygon(std::vector<Vec2> points);
Shape star(Vec2 c, int points, float outer, float inner, float rotationDeg = -90);
Shape ring(Vec2 c, float r, float thickness);
// Everything below the curve y = top(x) for x in [x0, x1], down to `bottom` (y down).
// The distance is the vertical one: good for gentle curves such as hills.
Shape belowCurve(std::function<float(float)> top, float x0, float x1, float highest, float bottom);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// Grows (positive) or shrinks the shape by `by` units.
Shape offset(Shape s, float by);
// The shape moved by an affine map with a uniform scale (rotations, moves, mirrors).
Shape transformed(Shape s, const Affine& map);

}  // namespace assetgen
