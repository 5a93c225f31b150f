// Node transforms: bounding boxes through anchor, scale, rotation and parent chains, and
// conversion between node and world space.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine_test.h"

namespace engine {
namespace {

class NodeTransform : public test::EngineTest {};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(NodeTransform, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect box;
    } cases[] = {
        {"no anchor", {0, 0}, 1, 1, 0, false, {100, 200, 40, 20}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {80, 190, 40, 20}},
        {"top-right anchor", {1, 1}, 1, 1, 0, false, {60, 180, 40, 20}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 3, 0, false, {60, 170, 80, 60}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, false, {80, 190, 40, 20}},
        {"scaled about the origin", {0, 0}, 0.5f, 0.5f, 0, false, {100, 200, 20, 10}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, false, {90, 180, 20, 40}},
        {"anchor ignored for position", {0.5f, 0.5f}, 1, 1, 0, true, {100, 200, 40, 20}},
        {"anchor ignored, scaled", {0.5f, 0.5f}, 2, 2, 0, true, {80, 190, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition({100, 200});
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectRect(node->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTransform, RotationIsClockwise) {
    RefPtr<Node> node = Node::create();
    node->setRotation(90);
    Vec2 p = node->convertToWorldSpace({10, 0});  // +x turns to -y on screen with y up
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTransform, ConversionThroughAParentChain) {
    RefPtr<Node> root = Node::create();
    root->setPosition({100, 50});
    root->setScale(2);
    Node* middle = Node::create();
    middle->setContentSize({100, 100});
    middle->setAnchorPoint({0.5f, 0.5f});
    middle->setPosition({10, 10});
    root->addChild(middle);
    Node* leaf = Node::create();
    leaf->setPosition({5, 5});
    leaf->setScale(0.5f);
    middle->addChild(leaf);

    // leaf (1, 1) -> middle (5.5, 5.5) -> root (-34.5, -34.5) -> world (31, -19)
    struct Case {
        Vec2 local, world;
    } cases[] = {{{0, 0}, {30, -20}}, {{1, 1}, {31, -19}}, {{-10, 20}, {20, 0}}};
    for (const Case& c : cases) {
        Vec2 world = leaf->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y, 1e-4);
        Vec2 back = leaf->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
    // The bounding box is in the parent's space only: the grandparent's scale does not count.
    leaf->setContentSize({10, 10});
    expectRect(leaf->getBoundingBox(), {5, 5, 5, 5});
}

TEST_F(NodeTransform, HitTestInAChildsSpaceAgainstItsBoundingBox) {
    // The test the round uses: a world point in a child's node space, against the child's
    // box in its own parent's space, which only agree for a child at the parent's origin.
    RefPtr<Node> outline = Node::create();
    outline->setPosition({300, 400});
    outline->setContentSize({100, 150});
    Node* area = Node::create();
    area->setContentSize({100, 150});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition({50, 75});
    outline->addChild(area);
    EXPECT_TRUE(area->getBoundingBox().containsPoint(area->convertToNodeSpace({300, 400})));
    EXPECT_TRUE(area->getBoundingBox().containsPoint(area->convertToNodeSpace({400, 550})));
    EXPECT_FALSE(area->getBoundingBox().containsPoint(area->convertToNodeSpace({401, 550})));
}

}  // namespace
}  // namespace engine
