// GameApp's start-up order and lifecycle. The services exist before the screen is set up,
// the screen before the scene; the two lifecycle events are posted before the frame loop
// stops or restarts, so the scene hears them while it still runs.
#include "app/game/game_app.h"

#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/user_default.h"
#include "items/items_manager.h"
#include "kit/kit.h"
#include "scene/hello_world.h"
#include "services/activity_bridge.h"
#include "services/game_services_helpers.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"

namespace {
constexpr float kDesignHeight = 2048;
// Scores below this are rounds never played.
constexpr float kLeastBest = 0.00001f;

void setUpScreen(engine::Director& director) {
    if (!director.getOpenGLView()) director.setOpenGLView(engine::GLView::create("My Game"));
    director.setAnimationInterval(1.0f / 60);
    engine::GLView& view = *director.getOpenGLView();
    view.setDesignResolutionSize(designWidthForFrame(view.getFrameSize()), kDesignHeight,
                                 engine::ResolutionPolicy::FIXED_WIDTH);
}
}  // namespace

GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
    ItemsManager::getInstance();
    kit::gameServices().initialise();
    kit::ads().disableLocationCheck();
    kit::ads().initialise(kit::kAllAdKinds);
    kit::share().initialise();

    engine::Director& director = *engine::Director::getInstance();
    setUpScreen(director);

    kit::gameServices().setListener(this);
    if (isVelmoxPlayAuth()) kit::gameServices().signIn();
    clearAllNotifications();
    director.runWithScene(HelloWorld::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::NotificationCenter::getInstance()->postNotification("enterBackground");
    engine::Director::getInstance()->stopAnimation();
    clearAllNotifications();
    setupGameNotifications();
}

void GameApp::applicationWillEnterForeground() {
    engine::NotificationCenter::getInstance()->postNotification("enterForeground");
    engine::Director::getInstance()->startAnimation();
    clearAllNotifications();
    if (!kit::gameServices().isSignedIn())
        engine::UserDefault::getInstance()->setBoolForKey(kSignInFlag, false);
}

void GameApp::onConnectionStatusChanged(int status) {
    if (status == kit::kConnected) {
        // A best time made while offline reaches the leaderboard now.
        float best = UserData::getInstance()->get_float(save_key::best, save_key::bestDefault);
        if (best > kLeastBest) reportScore(best);
        engine::UserDefault::getInstance()->setBoolForKey(kSignInFlag, true);
    }
    engine::UserDefault::getInstance()->flush();
}
