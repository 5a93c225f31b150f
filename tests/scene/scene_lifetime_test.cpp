// A scene that is built but never shown, then destroyed, leaves nothing that points at it:
// no event observer and no ad listener (the kit would otherwise call into freed memory).
#include <gtest/gtest.h>

#include "engine/core/notification_center.h"
#include "scene_fixture.h"

namespace {

using SceneLifetimeTest = SceneFixture;

TEST_F(SceneLifetimeTest, AnUnshownSceneLeavesNoObserverOrListenerBehind) {
    launch();
    auto* centre = engine::NotificationCenter::getInstance();
    size_t observers = centre->observerCount();
    HelloWorld::createScene();  // autoreleased: gone at the end of the next frame
    frames(1);

    EXPECT_EQ(centre->observerCount(), observers);
    EXPECT_EQ(kit->adListener(), nullptr);
    centre->postNotification("enterBackground");
    kit->finishRewardedVideo();
}

}  // namespace
