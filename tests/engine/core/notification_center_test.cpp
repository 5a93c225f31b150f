// Notification centre: named events, and observers added or removed during a post.
#include <gtest/gtest.h>

#include "engine/core/engine_string.h"
#include "engine/core/notification_center.h"

namespace engine {
namespace {

class Notifications : public ::testing::Test {
protected:
    ~Notifications() override {
        for (const void* target : {&a_, &b_, &c_})
            center_.removeAllObservers(target);
    }
    NotificationCenter& center_ = *NotificationCenter::getInstance();
    int a_ = 0, b_ = 0, c_ = 0;
    std::vector<std::string> calls_;
};

TEST_F(Notifications, ObserversHearTheirNamesWithTheObject) {
    Ref* received = nullptr;
    center_.addObserver(&a_, "giftConfirmed", [&](Ref* object) { received = object; });
    center_.addObserver(&b_, "connectionLost", [&](Ref*) { calls_.push_back("lost"); });
    center_.addObserver(&b_, "connectionLost", [&](Ref*) { calls_.push_back("twice"); });
    RefPtr<String> text = String::create("gift");
    center_.postNotification("giftConfirmed", text.get());
    center_.postNotification("connectionLost");
    center_.postNotification("nobody listens");
    EXPECT_EQ(received, text.get());
    EXPECT_EQ(calls_, std::vector<std::string>{"lost"});  // the same observation once
    EXPECT_EQ(center_.observerCount(), 2u);
    EXPECT_EQ(center_.removeAllObservers(&b_), 1);
    center_.removeObserver(&a_, "giftConfirmed");
    EXPECT_EQ(center_.observerCount(), 0u);
}

TEST_F(Notifications, ChangesDuringAPostApplyAsPromised) {
    center_.addObserver(&a_, "alertShown", [&](Ref*) {
        calls_.push_back("a");
        center_.removeObserver(&a_, "alertShown");  // itself
        center_.removeObserver(&b_, "alertShown");  // one that has not run yet
        center_.addObserver(&c_, "alertShown", [&](Ref*) { calls_.push_back("c"); });
        center_.postNotification("alertClosed");  // a nested post
    });
    center_.addObserver(&b_, "alertShown", [&](Ref*) { calls_.push_back("b"); });
    center_.addObserver(&b_, "alertClosed", [&](Ref*) { calls_.push_back("closed"); });
    center_.postNotification("alertShown");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "closed"}));
    calls_.clear();
    center_.postNotification("alertShown");
    EXPECT_EQ(calls_, std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace engine
