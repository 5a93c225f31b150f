// Value types: points, rectangles, transforms and colours.
#include <gtest/gtest.h>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {
namespace {

TEST(Rect, ContainsPointIncludesTheEdges) {
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},        // lower-left corner
        {{110, 70}, true},       // upper-right corner
        {{60, 20}, true},        // on the bottom edge
        {{60, 45}, true},        // middle
        {{9.99f, 45}, false},    // just left
        {{110.01f, 45}, false},  // just right
        {{60, 70.01f}, false},   // just above
        {{60, 19.99f}, false},   // just below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(Rect, IntersectsWhenTheyOverlapOrShareAnEdge) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool intersects;
    } cases[] = {
        {{5, 5, 10, 10}, true},     // overlap
        {{10, 0, 5, 5}, true},      // shares the right edge
        {{0, 10, 5, 5}, true},      // shares the top edge
        {{2, 2, 1, 1}, true},       // inside
        {{-5, -5, 20, 20}, true},   // around
        {{10.5f, 0, 5, 5}, false},  // right of it
        {{0, -6, 5, 5}, false},     // below it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects)
            << c.other.origin.x << "," << c.other.origin.y;
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects);
    }
}

TEST(Rect, MinMidMax) {
    const Rect r(-10, 4, 20, 6);
    EXPECT_EQ(r.getMinX(), -10);
    EXPECT_EQ(r.getMidX(), 0);
    EXPECT_EQ(r.getMaxX(), 10);
    EXPECT_EQ(r.getMinY(), 4);
    EXPECT_EQ(r.getMidY(), 7);
    EXPECT_EQ(r.getMaxY(), 10);
}

TEST(Vec2, ArithmeticAndLength) {
    Vec2 a{3, 4};
    EXPECT_EQ(a + Vec2(1, 1), Vec2(4, 5));
    EXPECT_EQ(a - Vec2(1, 1), Vec2(2, 3));
    EXPECT_EQ(a * 2, Vec2(6, 8));
    EXPECT_EQ(-a, Vec2(-3, -4));
    EXPECT_FLOAT_EQ(a.length(), 5);
    EXPECT_FLOAT_EQ(a.distance({0, 0}), 5);
    EXPECT_FLOAT_EQ(a.normalized().x, 0.6f);
    EXPECT_EQ(Vec2().normalized(), Vec2());  // no NaN from the zero vector
}

TEST(AffineTransform, ComposesInverseAndBounds) {
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 20};
    AffineTransform both = move * scale;  // scale first, then move
    EXPECT_EQ(both.apply({1, 1}), Vec2(12, 23));
    Vec2 back = both.inverted().apply({12, 23});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    EXPECT_EQ(both.applyToRect({0, 0, 5, 5}), Rect(10, 20, 10, 15));
    // A quarter turn: the bounds of the turned square.
    AffineTransform turn{0, -1, 1, 0, 0, 0};
    Rect turned = turn.applyToRect({0, 0, 4, 2});
    EXPECT_EQ(turned, Rect(0, -4, 2, 4));
}

TEST(Color, ConversionsAndConstants) {
    EXPECT_EQ(Color4B(Color3B::RED, 128), Color4B(255, 0, 0, 128));
    EXPECT_EQ((Color4F{1, 0.5f, 0, -1}).toColor4B(), Color4B(255, 128, 0, 0));
    EXPECT_EQ((Color4F{2, 0, 0, 1}).toColor4B(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(Color4B::WHITE, Color4B(255, 255, 255, 255));
    EXPECT_EQ(Color3B(), Color3B::WHITE);
}

}  // namespace
}  // namespace engine
