// The node tree: z-order, lookup, ownership, misuse that leaves the tree intact, opacity and
// colour cascade, and enter / exit callbacks.
#include <gtest/gtest.h>

#include "engine/core/assertion.h"
#include "engine/core/node.h"
#include "engine_test.h"

namespace engine {
namespace {

class NodeTree : public test::EngineTest {};

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTree, ChildrenSortByZAndStayInArrivalOrderForEqualZ) {
    RefPtr<Node> parent = Node::create();
    struct Add {
        int tag, z;
    } adds[] = {{1, 0}, {2, 5}, {3, -1}, {4, 0}, {5, 5}, {6, 0}};
    for (const Add& a : adds)
        parent->addChild(Node::create(), a.z, a.tag);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 1, 4, 6, 2, 5}));

    parent->getChildByTag(1)->setLocalZOrder(5);  // joins z 5 after those already there
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 6, 2, 5, 1}));
    parent->reorderChild(parent->getChildByTag(2), 5);  // the same z again: moves to the end
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 6, 5, 1, 2}));
}

TEST_F(NodeTree, LookupByTagAndNameAndRemoval) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, std::string("banner"));
    EXPECT_NE(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("banner")->getParent(), parent.get());
    parent->removeChildByTag(7);
    parent->removeChildByName("banner");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(misuseReports_.empty());
}

TEST_F(NodeTree, ARemovedNodeThatIsRetainedStaysAlive) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> kept = Node::create();
    parent->addChild(kept);
    AutoreleasePool::current().clear();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    kept->removeFromParent();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getParent(), nullptr);
    parent->addChild(kept);  // and can be added again
    EXPECT_EQ(kept->getParent(), parent.get());
}

TEST_F(NodeTree, MisuseIsRefusedAndLeavesTheTreeIntact) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* child = Node::create();
    first->addChild(child, 3, 11);

    second->addChild(child, 9, 12);  // a second parent
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(child->getTag(), 11);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(second->getChildrenCount(), 0u);

    second->removeChild(child);  // not its child
    EXPECT_EQ(child->getParent(), first.get());

    child->removeFromParent();
    child = nullptr;
    RefPtr<Node> orphan = Node::create();
    orphan->removeFromParent();    // removed twice
    first->addChild(first.get());  // its own child
    first->addChild(nullptr);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(logLinesContaining("refused"), 5);
#ifdef NDEBUG
    EXPECT_TRUE(misuseReports_.empty());  // release builds only log
#else
    EXPECT_EQ(misuseReports_.size(), 5u);
#endif
}

#ifndef NDEBUG
TEST_F(NodeTree, MisuseAbortsDebugBuildsByDefault) {
    setAssertionHandler(nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RefPtr<Node> orphan = Node::create();
            orphan->removeFromParent();
        },
        "");
}
#endif

TEST_F(NodeTree, OpacityAndColourCascadeOnlyFromCascadingParents) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(0);  // not cascading: a transparent container with visible children
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    Node* late = Node::create();
    child->addChild(late);  // joins with the cascade already on
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
}

TEST_F(NodeTree, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runNewScene();
    RefPtr<Node> branch = test::Logged<Node>::create("branch", calls_);
    branch->addChild(test::Logged<Node>::create("leaf", calls_));
    EXPECT_FALSE(branch->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(branch->getChildren()[0]->isRunning());
    EXPECT_EQ(branch->getScene(), scene);
    branch->removeFromParent();
    EXPECT_FALSE(branch->getChildren()[0]->isRunning());
    EXPECT_EQ(branch->getScene(), nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"branch enter", "leaf enter", "branch entered",
                                                "leaf entered", "branch leaving", "leaf leaving",
                                                "branch exit", "leaf exit"}));
}

}  // namespace
}  // namespace engine
