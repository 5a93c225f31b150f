// The rewarded video after a round: its button (shown by the explosion when a video is
// ready) starts the video, and a video watched to its end credits the reward.
#include "engine/nodes/menu.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"
#include "services/activity_bridge.h"

namespace {
constexpr int kVideoReward = 60;  // the button's label says "+60"
}

void HelloWorld::onVideo(engine::Ref*) {
    videoButton->setEnabled(false);  // stays in sight while the video plays
    kit::ads().show(kit::kRewardedVideo);
    logEventFabric("Button", "Video", "Pressed");
    playSound(kClickSound);
}

// Every finished video pays, however many arrive; no animation, the count changes at once.
void HelloWorld::onRewardedVideoFinished(int, const std::string&) {
    addMoney(kVideoReward);
    videoButton->setVisible(false);
}
