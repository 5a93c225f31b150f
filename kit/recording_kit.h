// A kit for tests: it records every call in order and answers as the test tells it
// (video readiness, sign-in status), and fires the callbacks a test asks for.
#pragma once

#include "kit/call_log.h"
#include "kit/kit.h"

namespace kit {

class RecordingKit : public Kit {
public:
    RecordingKit();
    ~RecordingKit() override;
    // Installs a fresh recording kit and returns it (owned by the kit's installation).
    static RecordingKit& install();

    AdService& ads() override;
    GameServices& gameServices() override;
    ShareService& share() override;

    // --- what the test sees and controls ---------------------------------------------------
    const std::vector<std::string>& calls() const { return log_.lines(); }
    size_t count(const std::string& prefix) const { return log_.count(prefix); }
    void clearCalls() { log_.clear(); }

    void setVideoReady(bool ready) { videoReady_ = ready; }
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    AdListener* adListener() const { return adListener_; }
    GameServicesListener* gameServicesListener() const { return gamesListener_; }
    // Fire the listeners' callbacks (nothing happens while no listener is set).
    void finishRewardedVideo(int amount = 1, const std::string& currency = "coins");
    void reportConnectionStatus(int status);

private:
    class Ads;
    class Games;
    class Share;

    CallLog log_;
    bool videoReady_ = false;
    bool signedIn_ = false;
    AdListener* adListener_ = nullptr;
    GameServicesListener* gamesListener_ = nullptr;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Games> games_;
    std::unique_ptr<Share> share_;
};

}  // namespace kit
