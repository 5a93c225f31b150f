// Draw nodes: what dots and polygons cover, and what reaches the renderer.
#include <gtest/gtest.h>

#include "engine/media/draw_node.h"
#include "media_test_support.h"

namespace engine {
namespace {

class DrawNodeTest : public testing::MediaTest {};

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3);
    EXPECT_NEAR(actual.getMaxX(), expected.getMaxX(), 1e-3);
    EXPECT_NEAR(actual.getMaxY(), expected.getMaxY(), 1e-3);
}

TEST_F(DrawNodeTest, DotCoversItsDisc) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getDrawBounds(), Rect());
    node->drawDot(Vec2(10, 20), 10, Color4F{0, 0, 0, 1});
    expectRectNear(node->getDrawBounds(), Rect(0, 10, 20, 20));
    EXPECT_EQ(node->getContentSize(), Size());
}

TEST_F(DrawNodeTest, PolygonBorderIsCentredOnTheEdges) {
    const float w = 120, h = 80;
    const std::vector<Vec2> rect = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    DrawNode* outline = DrawNode::create();
    // A transparent fill adds nothing; the border band is 5 wide, 2.5 on each side.
    outline->drawPolygon(rect, Color4F{1, 0.3f, 0.3f, 0}, 5, Color4F{1, 0, 0, 0.5f});
    expectRectNear(outline->getDrawBounds(), Rect(-2.5f, -2.5f, w + 5, h + 5));
    EXPECT_EQ(outline->getVertexCount(), 4u * 2 * 3);

    DrawNode* filled = DrawNode::create();
    filled->drawPolygon(rect, Color4F{0.5f, 0.4f, 0.3f, 1}, 0, Color4F{});
    expectRectNear(filled->getDrawBounds(), Rect(0, 0, w, h));
    EXPECT_EQ(filled->getVertexCount(), 2u * 3);

    filled->clear();
    EXPECT_EQ(filled->getVertexCount(), 0u);
    EXPECT_EQ(filled->getDrawBounds(), Rect());
}

TEST_F(DrawNodeTest, DegeneratePolygonsDrawNothing) {
    DrawNode* node = DrawNode::create();
    const Vec2 line[] = {{0, 0}, {10, 0}};
    const Vec2 repeated[] = {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {0, 0}};
    node->drawPolygon(line, 2, Color4F{}, 3, Color4F{});
    node->drawPolygon(repeated, 5, Color4F{}, 3, Color4F{});
    node->drawPolygon(nullptr, 0, Color4F{}, 3, Color4F{});
    node->drawDot(Vec2(), 0, Color4F{});
    EXPECT_EQ(node->getVertexCount(), 0u);
}

TEST_F(DrawNodeTest, DrawsNothingWhenFullyTransparent) {
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(), 10, Color4F{0, 0, 0, 1});
    testing::RecordingRenderer renderer;
    node->draw(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.triangleVertices, node->getVertexCount());
    node->setOpacity(0);
    node->visit(renderer, AffineTransform::identity(), 255);
    EXPECT_EQ(renderer.triangleVertices, node->getVertexCount());
}

}  // namespace
}  // namespace engine
