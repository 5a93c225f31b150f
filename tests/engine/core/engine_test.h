// The fixture of the engine core tests: a fresh director driven headless, a fresh temporary
// folder for written files, and captured log lines and misuse reports.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/testing/headless_driver.h"

namespace engine::test {

// A new empty folder under the system's temporary folder; removed by the fixture.
std::string makeTemporaryFolder();

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    Director& director() { return driver_.director(); }
    // A new running scene (the previous one exits).
    Scene* runNewScene();
    // How many captured log lines contain the text.
    int logLinesContaining(const std::string& text) const;

    std::string folder_;  // ends with '/'
    testing::HeadlessDriver driver_;
    std::vector<std::string> logLines_;
    std::vector<std::string> misuseReports_;
    std::vector<std::string> calls_;  // what Logged nodes did; outlives the director
};

// The fixture with a running scene and one node in it.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        scene_ = runNewScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

// A node of kind Base that logs "<name> <event>" for its life cycle and frame updates.
template <class Base>
class Logged : public Base {
public:
    static Logged* create(std::string name, std::vector<std::string>& calls) {
        auto* node = createAutoreleased<Logged>();
        node->name_ = std::move(name);
        node->calls_ = &calls;
        return node;
    }
    ~Logged() override { note("destroyed"); }
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void update(float) override { note("update"); }

private:
    void note(const char* event) { calls_->push_back(name_ + " " + event); }
    std::string name_;
    std::vector<std::string>* calls_ = nullptr;
};

}  // namespace engine::test
