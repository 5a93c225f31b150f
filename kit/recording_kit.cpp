// The recording kit: each service writes its calls into the kit's one ordered log.
#include "kit/recording_kit.h"

namespace kit {

class RecordingKit::Ads : public AdService {
public:
    explicit Ads(RecordingKit& kit) : kit_(kit) {}
    void disableLocationCheck() override { kit_.log_.record("ads.disableLocationCheck"); }
    void initialise(int kinds) override { kit_.log_.record("ads.initialise", kinds); }
    void setListener(AdListener* listener) override {
        kit_.log_.record("ads.setListener", listener ? "listener" : "null");
        kit_.adListener_ = listener;
    }
    // A query, not an operation of the contract: not recorded.
    AdListener* getListener() const override { return kit_.adListener_; }
    void setAutoCaching(bool on, int kinds) override {
        kit_.log_.record("ads.setAutoCaching", on, kinds);
    }
    bool isReadyToShow(int style) override {
        kit_.log_.record("ads.isReadyToShow", style);
        return kit_.videoReady_;
    }
    void show(int style) override { kit_.log_.record("ads.show", style); }

private:
    RecordingKit& kit_;
};

class RecordingKit::Games : public GameServices {
public:
    explicit Games(RecordingKit& kit) : kit_(kit) {}
    void initialise() override { kit_.log_.record("games.initialise"); }
    void setListener(GameServicesListener* listener) override {
        kit_.log_.record("games.setListener", listener ? "listener" : "null");
        kit_.gamesListener_ = listener;
    }
    void signIn() override { kit_.log_.record("games.signIn"); }
    bool isSignedIn() override {
        kit_.log_.record("games.isSignedIn");
        return kit_.signedIn_;
    }
    void submitScore(const std::string& leaderboard, int64_t score) override {
        kit_.log_.record("games.submitScore", leaderboard, score);
    }
    void showLeaderboard(const std::string& leaderboard) override {
        kit_.log_.record("games.showLeaderboard", leaderboard);
    }
    void showAchievements() override { kit_.log_.record("games.showAchievements"); }
    void unlock(const std::string& achievement) override {
        kit_.log_.record("games.unlock", achievement);
    }
    void increment(const std::string& achievement, double steps) override {
        kit_.log_.record("games.increment", achievement, steps);
    }

private:
    RecordingKit& kit_;
};

class RecordingKit::Share : public ShareService {
public:
    explicit Share(RecordingKit& kit) : kit_(kit) {}
    void initialise() override { kit_.log_.record("share.initialise"); }
    void share(const ShareInfo& info) override {
        kit_.log_.record("share.share", info.text, info.title, info.image, info.link);
    }

private:
    RecordingKit& kit_;
};

RecordingKit::RecordingKit()
    : ads_(std::make_unique<Ads>(*this)),
      games_(std::make_unique<Games>(*this)),
      share_(std::make_unique<Share>(*this)) {}
RecordingKit::~RecordingKit() = default;

RecordingKit& RecordingKit::install() {
    auto kit = std::make_unique<RecordingKit>();
    RecordingKit& installedKit = *kit;
    kit::install(std::move(kit));
    return installedKit;
}

AdService& RecordingKit::ads() {
    return *ads_;
}
GameServices& RecordingKit::gameServices() {
    return *games_;
}
ShareService& RecordingKit::share() {
    return *share_;
}

void RecordingKit::finishRewardedVideo(int amount, const std::string& currency) {
    if (adListener_) adListener_->onRewardedVideoFinished(amount, currency);
}

void RecordingKit::reportConnectionStatus(int status) {
    if (gamesListener_) gamesListener_->onConnectionStatusChanged(status);
}

}  // namespace kit
