// HelloWorld: the one scene layer of the game. It owns every node of the screen and all
// state of the round. Its operations live in scene/ by concern:
//   frame_update.cpp           the frame update, step by step
//   scene_state.cpp            round state, tuning values and the saved values it starts from
//   random_draws.cpp           the round's random draws
//   scene_build*.cpp, shop_panel.cpp, scene_audio.cpp
//                              createScene, create and the construction of the screen
//   egg.cpp, egg_motion.cpp    the egg, its animation events and its motion
//   touch.cpp, round_flow.cpp, round_end.cpp
//                              touches, the round's state machine, its end and the restart
//   bonus_slots.cpp, bonus_pickup.cpp, freeze_magnet.cpp, coins.cpp
//                              bonus slots, pick-up, freeze, magnet and the coin account
//   tutor_hands.cpp            the two tutorial hands (the hand itself: tutorial.h)
//   dev_panel.cpp              the hidden tuning panel
//   scene_events.cpp           named scene events and the back key
//   menu_buttons.cpp           music, sound, help, opening and closing the shop
//   shop_list.cpp              the egg shop's cells, their highlight and the tap that buys
//                              and selects an egg
//   video_reward.cpp           the video button and its reward
//   social_buttons.cpp         the leaderboard, rate and share buttons
//   gift_button.cpp            the gift button, its countdown and the online requests of
//                              the construction
//   offer_banner.cpp           the game-over banner that offers another game
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/core/masked.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/nodes/table_view.h"
#include "kit/ads.h"
#include "services/game.h"

namespace engine {
class Sprite;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class DrawNode;
class ParticleSystem;
class ControlSlider;
class Armature;
}  // namespace engine

class Tutorial;

// One bonus slot of the round.
struct Bonus {
    int slot = 0;              // 0, 1 or 2: selects the slot's sprites and bursts
    engine::Masked<int> kind;  // 0 empty, 1 coin, 2 big coin, -1 freeze, -2 magnet
    float timer = 0;           // seconds left of the current wait or of the bonus's life
    float pull = 0;            // magnet pull speed, points per second; 0 when not drawn
    engine::Sprite* sprite = nullptr;
    engine::ParticleSystem* burst = nullptr;
};

class HelloWorld : public engine::LayerColor,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public kit::AdListener {
public:
    // A new scene holding a HelloWorld on a randomly chosen colour.
    static engine::Scene* createScene();
    // Builds and initialises the layer; null when the construction fails.
    static HelloWorld* create(const engine::Color4B& color);

    ~HelloWorld() override;
    using engine::LayerColor::initWithColor;
    bool initWithColor(const engine::Color4B& color) override;
    void onExit() override;
    void update(float dt) override;

    // The egg shop's table: one cell per egg and a last one announcing more.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    // The rewarded-video reward comes with the video button; banners are never shown.
    void onRewardedVideoFinished(int amount, const std::string& currency) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*) override;

    // --- random draws -------------------------------------------------------------------
    static float random(float a, float b);  // [a, b) from the shared Mersenne Twister
    static int randomInt(int a, int b);     // [a, b] from the shared Mersenne Twister
    static float rand01();                  // [0, 1) from rand()
    static float randomSign();              // -1 or +1 from rand()

    // --- process-wide and scene-wide values ---------------------------------------------
    static bool alertOpen;          // a native dialog is on screen
    static float bestAtStart;       // best time when the scene was built; picks the jingle
    static float restartIconDelay;  // seconds before the restart icon fades in

    // --- round operations ---------------------------------------------------------------
    void createEgg();
    void onFrameEvent(const std::string& bone, const std::string& eventName, int originFrameIndex,
                      int currentFrameIndex);
    void gameOverMan();
    void explode();
    void restart();
    void pickUpBonus(Bonus& bonus);
    void hideBonus(Bonus& bonus);
    void addMoney(int amount);
    void updateMoney();
    void playRewardAnimation(engine::Vec2 position, int amount, bool animated);
    float getNextBonusAppearTime() const;
    void speedUpCoinPulse(engine::Node* node);
    void hideCoinSelector(engine::Node* node);
    void resetTutor();
    void putTutorHandToEgg();
    void onResetDevValues(engine::Ref* sender);
    void onDev(engine::Ref* sender);

    // --- buttons, sounds, events and keys -----------------------------------------------
    void playSound(const std::string& path) const;
    void playMusic(const std::string& path, bool loop) const;
    // Settings, help, the shop and the video reward.
    void onShop(engine::Ref* sender);
    void onBack(engine::Ref* sender);
    void onMusic(engine::Ref* sender);
    void onSfx(engine::Ref* sender);
    void onHelp(engine::Ref* sender);
    void onVideo(engine::Ref* sender);
    void reloadEggsList();
    void onEnterBackground(engine::Ref*);
    void onEnterForeground(engine::Ref*);
    void onGiftConfirmed(engine::Ref*);
    void onConnectionLost(engine::Ref*);
    void onAlertShown(engine::Ref*);
    void onAlertClosed(engine::Ref*);
    void quitDialogHandler(engine::KeyCode key, engine::Event* event);
    void onLeaderboard(engine::Ref* sender);
    void onLike(engine::Ref* sender);
    void onShare(engine::Ref* sender);

    // --- online: the gift and the offered game ------------------------------------------
    void onGift(engine::Ref* sender);
    void showNewGame();
    void onNewGame(engine::Ref* sender);
    Game shownGame;  // the game the banner offers, kept for its press

    // --- state of the round (read by tests and the autoplay finger) ----------------------
    bool running = false;
    bool gameOver = false;
    bool exploded = false;
    bool giftReady = false;
    bool music = true;
    bool sfx = true;
    bool hintPause = false;
    bool help = true;

    engine::Masked<float> elapsed;
    engine::Masked<float> best;
    engine::Masked<float> speedFactor;
    engine::Masked<float> nextSpeedChange;
    engine::Masked<float> freezeLeft;
    engine::Masked<float> magnetLeft;
    engine::Masked<int> money;
    engine::Masked<int> eggIndex;

    float speed = 1;
    float targetSpeed = 1;
    engine::Vec2 direction;
    float directionTimer = 0;
    float fallSpeed = 0.5f;
    float freezeCooldown = 0;
    float magnetCooldown = 0;
    // Set when a freeze or magnet is taken, cleared when its last-second fade-out starts: the
    // fade-out, and the freeze's return to full target speed, happen once per pick-up.
    bool freezeFadeOutDue = false;
    bool magnetFadeOutDue = false;
    engine::RefPtr<engine::Touch> trackedTouch;
    engine::Vec2 eggHome;
    engine::Size visibleSize;
    std::vector<Bonus> bonuses;
    std::vector<engine::ParticleSystem*> explosionParticles;
    int bonusesTaken = 0;  // picked up in this scene, by contact or by a tap

    // Tuning values: onResetDevValues writes the defaults, setTuning one value of a sweep.
    engine::Masked<float> minSpeed, maxSpeed, maxSpeedUpTime, minDirectionTime, specialChance,
        maxBonusAppearTime, bonusLifetime, magnetTime, freezeTime, touchDelay;

    // Layout quantities: visible width and height, bottom and top safe-area insets.
    float W = 0, H = 0, B = 0, T = 0;

    // --- nodes --------------------------------------------------------------------------
    static constexpr int kPoolSize = 6;
    std::array<engine::Sprite*, kPoolSize> coinSprites{}, freezeSprites{}, magnetSprites{};
    std::array<engine::ParticleSystem*, kPoolSize> coinBursts{}, freezeBursts{}, magnetBursts{};

    engine::Sprite* background = nullptr;
    engine::Layer* gameLayer = nullptr;
    engine::Layer* shopLayer = nullptr;
    engine::LayerColor* devPanel = nullptr;

    engine::Sprite* egg = nullptr;
    engine::Armature* eggArmature = nullptr;
    engine::ControlSlider* freezeBar = nullptr;
    engine::ControlSlider* magnetBar = nullptr;
    std::array<engine::Vec2, 2> barPlaces;
    engine::Sprite* snowTop = nullptr;
    engine::Sprite* snowBottom = nullptr;
    engine::Armature* magnetEffect = nullptr;

    Tutorial* eggHand = nullptr;
    Tutorial* bonusHand = nullptr;
    engine::DrawNode* fingerDot = nullptr;
    engine::DrawNode* eggOutline = nullptr;
    engine::DrawNode* laggingOutline = nullptr;
    engine::Sprite* laggingHitArea = nullptr;

    engine::Label* timeLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Label* giftLabel = nullptr;
    engine::Label* videoLabel = nullptr;
    engine::Label* shopTitle = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Sprite* videoCoin = nullptr;
    engine::Sprite* giftClock = nullptr;
    engine::Sprite* giftBeams = nullptr;
    // Retained until the scene leaves the screen, or is destroyed without ever showing.
    engine::RefPtr<engine::Sprite> selectionMark;

    engine::Menu* topMenu = nullptr;
    engine::Menu* bottomMenu = nullptr;
    engine::Menu* videoMenu = nullptr;
    engine::Menu* resultMenu = nullptr;
    engine::MenuItem* coinButton = nullptr;
    engine::MenuItemSprite* musicButton = nullptr;
    engine::MenuItemSprite* sfxButton = nullptr;
    engine::MenuItemSprite* helpButton = nullptr;
    engine::MenuItemSprite* devButton = nullptr;
    engine::MenuItemSprite* cupButton = nullptr;
    engine::MenuItemSprite* giftButton = nullptr;
    engine::MenuItemSprite* shopButton = nullptr;
    engine::MenuItemSprite* gameOverCupButton = nullptr;
    engine::MenuItemSprite* likeButton = nullptr;
    engine::MenuItemSprite* shareButton = nullptr;
    engine::MenuItemSprite* videoButton = nullptr;
    engine::MenuItemSprite* eggsTab = nullptr;
    engine::MenuItemSprite* backButton = nullptr;
    engine::Node* shopPanel = nullptr;
    engine::TableView* eggsTable = nullptr;
    std::array<engine::ControlSlider*, 10> devSliders{};

    // One row of the tuning panel: the value's name, caption, value, slider range and default.
    struct TuningRow {
        const char* name;  // the field's own name, e.g. "touchDelay"
        const char* caption;
        engine::Masked<float> HelloWorld::*value;
        float minimum, maximum, defaultValue;
    };
    static const std::array<TuningRow, 10>& tuningRows();
    // One tuning value set, and shown on its slider; the balance lab's sweeps use it.
    void setTuning(const TuningRow& row, float value);

private:
    // The egg shop (shop_list.cpp).
    void moveSelectionMarkTo(engine::Node* itemFrame);
    bool buyEgg(int index);
    void selectEgg(int index);
    void swapPlayingEgg();
    void showSelectedEgg(engine::Node* itemFrame, int index);

    // Construction (scene_build*.cpp, egg.cpp, dev_panel.cpp, tutor_hands.cpp).
    static void seedRandFromClock();
    void readLayout();
    void buildBackground();
    void buildLayers();
    void buildShopPanel();
    void buildCoinCounter();
    void buildShopHeader();
    void buildTopBar();
    void buildStartScreen();
    void placeInBottomRow(engine::Node* left, engine::Node* middle, engine::Node* right);
    void pulseShopButton();
    void buildGameOverMenus();
    void wireSocialButtons();
    void buildGiftBadge();
    void buildTimeLabel();
    void buildDevPanel();
    engine::ControlSlider* buildDevRow(int i);
    void showTuningOnSliders();
    engine::ControlSlider* makeSlider();
    void buildEggBars();
    engine::ControlSlider* makeBar(float maximum, const char* iconFrame);
    void buildEggOverlays();
    void buildNodePools();
    void buildTutorHands();
    void buildTouchGuides();
    void listenToKeys();
    void startSceneAudio();
    void registerSceneEvents();
    void removeSceneEvents();

    // Online (gift_button.cpp, offer_banner.cpp).
    void requestOnlineServices();
    void countDownGift(float dt);
    bool buildOfferBanner();  // false when the picture cannot be loaded

    // Round state (scene_state.cpp).
    void readSavedState();
    void setStartValues();
    void setRoundValues();

    // The round step (frame_update.cpp, egg_motion.cpp, round_flow.cpp).
    bool roundStep(float dt);  // false when the round was lost in this step
    void advanceRoundClocks(float dt);
    void changeSpeedIfDue();
    void changeDirectionIfDue(float dt);
    void showRoundTime();
    void approachSpeedAndMove(float dt);
    void followWithTouchGuides();
    bool isFingerOffEgg() const;
    void startRound();
    void saveBestTime();
    void addRoundToTotal();

    // After the loss (round_end.cpp).
    void fallAndExplode();
    void explosion();
    void showRestartIcon();
    void showBestTimeWithCrowns();
    void showBigCrowns();
    bool askForRatingOnce();  // true when the rating prompt was shown
    void playClosingJingle(bool newBest);

    // Bonuses (bonus_slots.cpp, bonus_pickup.cpp, freeze_magnet.cpp, touch.cpp).
    void addBonusSlots();
    void stepBonusSlots(float dt);
    void stepBonusSlot(Bonus& b, float dt);
    void pullTowardsEgg(Bonus& b, float dt);
    void startBlinking(Bonus& b);
    static std::string blinkKey(const char* call, const Bonus& b);
    void chooseNextKind(Bonus& b);
    void setBonusKind(Bonus& b, int kind, engine::Sprite* sprite, engine::ParticleSystem* burst);
    void restOneMoreWait(Bonus& b);
    void showBonus(Bonus& b);
    std::optional<engine::Vec2> findBonusPlace();
    void pointTutorialAtBonus(engine::Vec2 place);
    void pickUpBonusesByContact();
    void tapBonusesAt(engine::Vec2 p);
    void endTutorial();
    void startFreeze();
    void startMagnet();
    void countDownMagnetAndFreeze(float dt);
    void countDownMagnet(float dt);
    void countDownFreeze(float dt);
    void placeBars();

    // The egg's animation (egg.cpp) and the tutorial hands (tutor_hands.cpp).
    void playNextIdleAnimation(int endedNumber);
    void pauseEggAnimation();
    void resumeEggAnimation();
    void setEggAnimationSpeed(float scale);
    void moveEggHandTo(engine::Node* parent, int depth);
    void showEggHandTheWay(float delay);
};
