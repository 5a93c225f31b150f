// The round's state at construction: tuning defaults, the saved values the scene starts
// from, and the round values every new scene begins with.
#include <algorithm>
#include <climits>
#include <cmath>

#include "items/items_manager.h"
#include "scene/hello_world.h"
#include "scene/static_tables.h"
#include "storage/user_data.h"

bool HelloWorld::alertOpen = false;
float HelloWorld::bestAtStart = 0;
float HelloWorld::restartIconDelay = 1.0f;

namespace {
// A saved number made an int: truncated, and held in range so that a tampered file cannot
// overflow the conversion.
int truncatedToInt(float value) {
    if (std::isnan(value)) return 0;
    return int(std::clamp<double>(value, INT_MIN, INT_MAX));
}
}  // namespace

const std::array<HelloWorld::TuningRow, 10>& HelloWorld::tuningRows() {
    static const std::array<TuningRow, 10> rows{{
        {"minSpeed", "Мин.скорость", &HelloWorld::minSpeed, 30, 500, 500},
        {"maxSpeed", "Макс.скорость", &HelloWorld::maxSpeed, 500, 3000, 1000},
        {"maxSpeedUpTime", "Макс.время\nувелич.скорости", &HelloWorld::maxSpeedUpTime, 6, 20, 7},
        {"minDirectionTime", "Мин.время\nсмены направления", &HelloWorld::minDirectionTime, 0.1f, 2,
         0.33f},
        {"specialChance", "Шанс появления\nмагнита/заморозки", &HelloWorld::specialChance, 0.1f,
         0.9f, 0.3f},
        {"maxBonusAppearTime", "Макс. время\nпоявления бонуса", &HelloWorld::maxBonusAppearTime, 5,
         30, 15},
        {"bonusLifetime", "Время жизни\nбонуса", &HelloWorld::bonusLifetime, 5, 20, 7},
        {"magnetTime", "Время действия\nмагнита", &HelloWorld::magnetTime, 5, 20, 17},
        {"freezeTime", "Время действия\nзаморозки", &HelloWorld::freezeTime, 5, 20, 10},
        {"touchDelay", "Задержка", &HelloWorld::touchDelay, 0, 0.5f, 0.23f},
    }};
    return rows;
}

void HelloWorld::onResetDevValues(engine::Ref*) {
    for (const TuningRow& row : tuningRows())
        this->*row.value = row.defaultValue;
    showTuningOnSliders();
}

void HelloWorld::readSavedState() {
    UserData* data = UserData::getInstance();
    help = data->get_bool("help", true);
    music = data->get_bool("music", true);
    sfx = data->get_bool("sfx", true);
    best = data->get_float("best", 0);
    money = truncatedToInt(data->get_float("money", 0));
    int saved = data->get_int("egg", 0);
    // Only the ten eggs exist and only an owned one plays; anything else plays the first.
    bool owned = saved >= 0 && saved < int(animations.size()) &&
                 ItemsManager::getInstance()->getItems()[saved].purchased;
    eggIndex = owned ? saved : 0;
}

void HelloWorld::setStartValues() {
    restartIconDelay = 1.0f;
    speedFactor = 0.3f;
    nextSpeedChange = 0;
    bestAtStart = best;
    exploded = giftReady = false;
}

void HelloWorld::setRoundValues() {
    running = gameOver = false;
    fallSpeed = 0.5f;
    speed = targetSpeed = 1.0f;
    freezeCooldown = magnetCooldown = 0;
    setTouchEnabled(true);
    freezeLeft = magnetLeft = -0.0001f;
    directionTimer = 0;
    trackedTouch = nullptr;
}
