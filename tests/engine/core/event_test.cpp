// Input: all-at-once touches in scene-graph priority, the finger bookkeeping of the input
// queue, keys, and handlers that change the scene while it is dispatched.
#include <gtest/gtest.h>

#include "engine_test.h"

namespace engine {
namespace {

class Input : public test::EngineTest {
protected:
    void SetUp() override { scene_ = runNewScene(); }

    // A node at z with a touch listener that logs "name phase id,id...".
    Node* addListeningNode(Node* parent, int z, const std::string& name) {
        Node* node = Node::create();
        parent->addChild(node, z);
        auto* listener = EventListenerTouchAllAtOnce::create();
        auto logger = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = name + " " + phase;
                for (size_t i = 0; i < touches.size(); ++i) {
                    line += i ? ',' : ' ';
                    line += std::to_string(touches[i]->getId());
                }
                calls_.push_back(line);
            };
        };
        listener->onTouchesBegan = logger("began");
        listener->onTouchesMoved = logger("moved");
        listener->onTouchesEnded = logger("ended");
        listener->onTouchesCancelled = logger("cancelled");
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(Input, TheNodeDrawnOnTopHearsFirst) {
    Node* back = addListeningNode(scene_, -1, "back");
    addListeningNode(scene_, 5, "front");
    addListeningNode(back, 1, "back child");  // drawn after back, before front
    Node* middle = addListeningNode(scene_, 0, "middle");
    addListeningNode(middle, -1, "under middle");  // drawn before its parent
    driver_.touchBegan(1, {1, 1});
    driver_.runFrames(1);
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"front began 1", "middle began 1", "under middle began 1",
                                        "back child began 1", "back began 1"}));
}

TEST_F(Input, TouchesOfOnePhaseArriveTogetherAndStrayIdsAreDropped) {
    addListeningNode(scene_, 0, "layer");
    driver_.touchMoved(7, {0, 0});  // never began
    driver_.touchEnded(8, {0, 0});  // never began
    driver_.touchBegan(1, {10, 10});
    driver_.touchBegan(2, {20, 20});
    driver_.touchBegan(1, {30, 30});  // already down
    driver_.touchMoved(1, {11, 11});
    driver_.touchMoved(1, {12, 12});  // the same finger again: a list of its own
    driver_.touchEnded(2, {21, 21});
    driver_.touchCancelled(1, {13, 13});
    driver_.touchEnded(1, {14, 14});  // already lifted
    driver_.runFrames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"layer began 1,2", "layer moved 1", "layer moved 1",
                                                "layer ended 2", "layer cancelled 1"}));
    EXPECT_EQ(director().getInputQueue().activeTouchCount(), 0u);
}

TEST_F(Input, TouchesCarryTheirLocations) {
    Node* node = Node::create();
    scene_->addChild(node);
    auto* listener = EventListenerTouchAllAtOnce::create();
    std::vector<Vec2> seen;
    listener->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        seen = {touches[0]->getStartLocation(), touches[0]->getPreviousLocation(),
                touches[0]->getLocation()};
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    driver_.touchBegan(3, {1, 2});
    driver_.touchMoved(3, {3, 4});
    driver_.touchMoved(3, {5, 6});
    driver_.runFrames(1);
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(Input, PausedDisabledAndDetachedListenersStaySilent) {
    addListeningNode(scene_, 0, "live");
    Node* paused = addListeningNode(scene_, 0, "paused");
    paused->pause();
    RefPtr<Node> detached = addListeningNode(scene_, 0, "detached");
    detached->removeFromParent();
    auto* disabled = EventListenerTouchAllAtOnce::create();
    disabled->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        calls_.push_back("disabled");
    };
    disabled->setEnabled(false);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(disabled, scene_);
    driver_.tap(1, {0, 0});
    EXPECT_EQ(calls_, (std::vector<std::string>{"live began 1", "live ended 1"}));
}

TEST_F(Input, AHandlerMayReplaceTheSceneOrRemoveListeners) {
    Node* front = addListeningNode(scene_, 1, "front");
    addListeningNode(scene_, 0, "back");
    auto* remover = EventListenerTouchAllAtOnce::create();
    RefPtr<Scene> next = Scene::create();
    remover->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        front->removeFromParent();  // destroys front and its listener
        director().replaceScene(next.get());
    };
    Node* top = Node::create();
    scene_->addChild(top, 9);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(remover, top);
    AutoreleasePool::current().clear();
    driver_.touchBegan(1, {0, 0});
    driver_.runFrames(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"back began 1"}));
    EXPECT_EQ(director().getRunningScene(), next.get());  // switched in the same frame
}

TEST_F(Input, KeyReleasesReachKeyboardListeners) {
    std::vector<KeyCode> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back(key); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene_);
    driver_.keyReleased(KeyCode::Back);
    driver_.keyReleased(KeyCode::Menu);
    EXPECT_TRUE(keys.empty());  // queued until the next frame
    driver_.runFrames(1);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Menu}));
    director().getEventDispatcher().removeEventListener(listener);
    driver_.keyReleased(KeyCode::Back);
    driver_.runFrames(1);
    EXPECT_EQ(keys.size(), 2u);
}

// A layer that answers touches through its virtual handlers.
class TouchLayer : public Layer {
public:
    static TouchLayer* create() { return createAutoreleased<TouchLayer>(); }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override {
        began += static_cast<int>(touches.size());
    }
    void onTouchesEnded(const std::vector<Touch*>& touches, Event*) override {
        ended += static_cast<int>(touches.size());
    }
    int began = 0, ended = 0;
};

TEST_F(Input, LayersReceiveTouchesWhileTouchIsEnabled) {
    TouchLayer* layer = TouchLayer::create();
    scene_->addChild(layer);
    layer->setTouchEnabled(true);
    driver_.tap(1, {5, 5});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
    layer->setTouchEnabled(false);
    driver_.tap(1, {5, 5});
    EXPECT_EQ(layer->began, 1);
}

}  // namespace
}  // namespace engine
