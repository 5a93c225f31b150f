// GameApp: the one application object. It answers the engine's start-up, background and
// foreground callbacks and is the listener of the game services.
#pragma once

#include "engine/core/application.h"
#include "engine/core/geometry.h"
#include "kit/game_services.h"

class GameApp : public engine::Application, public kit::GameServicesListener {
public:
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    void onConnectionStatusChanged(int status) override;
    void onScoreSubmitted(const std::string&, int64_t, bool, bool, bool) override {}
    void onIncrementalAchievementUnlocked(const std::string&) override {}
    void onIncrementalAchievementStep(const std::string&, double) override {}
    void onAchievementUnlocked(const std::string&, bool) override {}
};

// The design width for a frame in pixels, by its aspect ratio (the design height is 2048
// before the fixed-width policy fits the visible height to the frame).
float designWidthForFrame(engine::Size frame);
