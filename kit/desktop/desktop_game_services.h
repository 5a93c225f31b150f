// The desktop game services: sign-in always succeeds (status 1000, a frame later);
// leaderboards and achievements live in a JSON file in the writable folder and are shown on
// request in a screen over the game. Like the real services they ignore a signed-out
// player's scores and achievements. Every answer arrives in a later frame.
#pragma once

#include <memory>

#include "kit/desktop/later.h"
#include "kit/desktop/services_record.h"
#include "kit/game_services.h"

namespace kit::desktop {

class DesktopGameServices : public GameServices {
public:
    // `recordPath` empty: "game_services.json" in the writable folder.
    explicit DesktopGameServices(std::string recordPath = "");

    void initialise() override;
    void setListener(GameServicesListener* listener) override { listener_ = listener; }
    void signIn() override;
    bool isSignedIn() override { return signedIn_; }
    void submitScore(const std::string& leaderboard, int64_t score) override;
    void showLeaderboard(const std::string& leaderboard) override;
    void showAchievements() override;
    void unlock(const std::string& achievement) override;
    void increment(const std::string& achievement, double steps) override;

    ServicesRecord& record();

private:
    bool acceptsProgress(const char* what);
    // Calls the listener in the next frame (whichever listener is set then).
    void tellListener(std::function<void(GameServicesListener&)> call);

    std::string recordPath_;
    std::unique_ptr<ServicesRecord> record_;
    GameServicesListener* listener_ = nullptr;
    bool signedIn_ = false;
    Later later_;
};

// Leaderboard scores are milliseconds; the screens show them as "m:ss.hh".
std::string formatScore(int64_t milliseconds);

}  // namespace kit::desktop
