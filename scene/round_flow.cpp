// The round's start, its touch guides, the loss check and gameOverMan, which ends the round:
// best time, leaderboard, achievements, the saved total and the crash sound.
#include <cmath>

#include "engine/core/action_ease.h"
#include "engine/core/action_interval.h"
#include "engine/media/draw_node.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/control_slider.h"
#include "engine/nodes/menu.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "scene/tutorial.h"
#include "services/activity_bridge.h"
#include "services/game_services_helpers.h"
#include "services/time_string.h"
#include "storage/user_data.h"

namespace {
// Achievements for a single round, by the seconds it must last.
struct TimeAchievement {
    const char* id;
    float seconds;
};
constexpr TimeAchievement kRoundAchievements[] = {
    {"1min", 60}, {"5min", 300}, {"10min", 600}, {"1h", 3600}, {"24h", 86400}};
// Achievements that count whole minutes of all rounds together.
constexpr const char* kTotalAchievements[] = {"total1h", "total5h", "total24h"};
}  // namespace

void HelloWorld::startRound() {
    running = true;
    coinButton->runAction(engine::MoveBy::create(0.2f, {0, 600}));
    topMenu->runAction(engine::MoveBy::create(0.2f, {0, 600}));
    bottomMenu->runAction(engine::MoveBy::create(0.2f, {0, -700}));
    coinButton->setEnabled(false);
    engine::Size label = timeLabel->getContentSize();
    engine::Vec2 shown{W / 2 - label.width / 2, H - label.height};
    timeLabel->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, shown), 0.7f));
    resetTutor();
    if (help) putTutorHandToEgg();
    kit::ads().setAutoCaching(false, kit::kAllAdKinds);
    logEventFabric("Game", "Normal", "Start");
}

void HelloWorld::showRoundTime() {
    timeLabel->setString(getTimeString(elapsed, TIME_HOURS_TO_HUNDREDTHS));
}

void HelloWorld::followWithTouchGuides() {
    engine::Size box = egg->getBoundingBox().size;
    engine::Vec2 corner = egg->getPosition() - engine::Vec2{box.width / 2, box.height / 2};
    if (trackedTouch) fingerDot->setPosition(trackedTouch->getLocation());
    eggOutline->setPosition(corner);
    // One delayed jump per frame, all running side by side: the outline trails the egg by
    // exactly touchDelay seconds.
    laggingOutline->runAction(engine::Sequence::create(
        {engine::DelayTime::create(touchDelay), engine::MoveTo::create(0, corner)}));
}

bool HelloWorld::isFingerOffEgg() const {
    if (!trackedTouch) return true;
    engine::Vec2 p = trackedTouch->getLocation();
    if (egg->getBoundingBox().containsPoint(p)) return false;
    // The hit area sits exactly over the outline, so its own space is the outline's.
    engine::Vec2 inWake = laggingHitArea->convertToNodeSpace(p);
    return !laggingHitArea->getBoundingBox().containsPoint(inWake);
}

void HelloWorld::gameOverMan() {
    if (gameOver) return;
    laggingOutline->stopAllActions();
    running = false;
    gameOver = true;
    resetTutor();
    magnetLeft = -0.01f;
    freezeLeft = -0.01f;
    freezeBar->setVisible(false);
    magnetBar->setVisible(false);
    saveBestTime();
    reportScore(best);
    for (const TimeAchievement& achievement : kRoundAchievements) {
        if (elapsed >= achievement.seconds) kit::gameServices().unlock(achievement.id);
    }
    addRoundToTotal();
    logEventFabric("Game", "Normal", "Finish");
    playSound("audio/Blastwave_FX_SlipCrash_BW.59875.mp3");
    if (rand01() > 0.95f) playSound("audio/0477.mp3");
    kit::ads().setAutoCaching(false, kit::kAllAdKinds);
    kit::ads().setAutoCaching(true, kit::kRewardedVideo);
}

void HelloWorld::saveBestTime() {
    if (elapsed > best || best < 0.00001f) {
        UserData::getInstance()->set_float(elapsed, "best");
        UserData::getInstance()->serialize();
        best = elapsed;
    }
}

void HelloWorld::addRoundToTotal() {
    UserData* data = UserData::getInstance();
    float old = data->get_float("total", 0);
    float total = old + elapsed;
    data->set_float(total, "total");
    data->serialize();
    // In floating point: a tampered total of any size must not overflow an integer.
    double minutesCrossed = std::trunc(double(total) / 60) - std::trunc(double(old) / 60);
    for (const char* id : kTotalAchievements)
        kit::gameServices().increment(id, minutesCrossed);
}
