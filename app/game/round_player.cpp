// Headless rounds, one scene each.
#include "app/game/round_player.h"

#include <string>

#include "app/game/game_app.h"
#include "engine/audio/silent_audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/splitmix.h"
#include "engine/core/user_default.h"
#include "engine/net/http_client.h"
#include "kit/recording_activity.h"
#include "kit/recording_kit.h"
#include "scene/hello_world.h"
#include "storage/user_data.h"

namespace {
constexpr float kDt = 1.0f / 60;
// Frames a lost egg may take to fall and explode before the round is given up on.
constexpr float kEndSeconds = 30;

HelloWorld* helloWorldIn(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
    return nullptr;
}

// The round's seeds are fixed, so the scene does not reseed rand() from the clock.
void seedGame(uint32_t seed) {
    engine::settings::set(engine::settings::kSeed, std::to_string(seed));
    engine::random::seedFromSettings();
}

// The finger draws from a sequence of its own, apart from the game's.
uint32_t fingerSeed(uint32_t seed) {
    uint64_t state = seed;
    return uint32_t(engine::splitmix64(state));
}

// A player who has finished the tutorial.
void skipTutorial() {
    UserData::getInstance()->set_bool(false, "help");
    UserData::getInstance()->serialize();
}
}  // namespace

uint32_t roundSeed(uint32_t base, uint64_t index) {
    uint64_t state = (uint64_t(base) << 32) ^ index;
    return uint32_t(engine::splitmix64(state) >> 32);
}

RoundPlayer::RoundPlayer(const RoundPlayerOptions& options) : options_(options) {
    if (folder_.path().empty()) return;
    engine::settings::set(engine::settings::kWritableDir, folder_.path());
    // Thousands of rounds must not ask a time server or catalogue thousands of times.
    engine::network::HttpClient::getInstance()->setOffline(true);
    engine::FileUtils::getInstance()->setWritablePath(folder_.path());
    engine::UserDefault::resetInstance();
    UserData::resetInstance();
    kit_ = &kit::RecordingKit::install();
    activity_ = &kit::RecordingActivity::install();
    auto audio = std::make_unique<engine::SilentAudioEngine>();
    audio_ = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    skipTutorial();

    // A director that draws nothing: no renderer at all, the round does not need one.
    engine::Director::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(
        engine::GLView::createWithRect("Tindra rounds", engine::Rect({}, options.frameSize)));
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    ready_ = director->getRunningScene() && helloWorldIn(director->getRunningScene());
    if (!ready_) engine::log("RoundPlayer: the game's scene could not be built");
}

RoundPlayer::~RoundPlayer() {
    engine::Director::resetInstance();
    app_.reset();
    UserData::resetInstance();
    engine::UserDefault::resetInstance();
    engine::AudioEngine::setInstance(nullptr);
}

std::optional<RoundResult> RoundPlayer::play(const RoundSetup& setup) {
    seedGame(setup.seed);
    engine::Scene* scene = HelloWorld::createScene();
    HelloWorld* round = helloWorldIn(scene);
    if (!round) {
        engine::log("RoundPlayer: the scene of round seed %u could not be built", setup.seed);
        return std::nullopt;
    }
    for (const auto& [row, value] : setup.tuning)
        round->setTuning(HelloWorld::tuningRows()[size_t(row)], value);
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(scene);
    AutoplayFinger finger(setup.hand, fingerSeed(setup.seed));
    // The stand-ins would otherwise keep every call of every round.
    kit_->clearCalls();
    activity_->clearCalls();
    audio_->clear();

    RoundResult result;
    const int moneyAtStart = round->money;
    const uint64_t maxFrames = uint64_t((options_.roundCap + kEndSeconds) / kDt);
    bool capped = false, lost = false;
    while (!round->exploded && result.frames < maxFrames) {
        director->mainLoop(kDt);
        ++result.frames;
        if (round->gameOver && !lost) {
            lost = true;
            result.cause = capped              ? LossCause::Cap
                           : finger.slipping() ? LossCause::Slip
                                               : LossCause::Outrun;
        } else if (round->running && !capped && round->elapsed > options_.roundCap) {
            director->getInputQueue().pushTouch(AutoplayFinger::kHoldingFinger,
                                                engine::TouchPhase::Ended, {0, 0});
            capped = true;
        }
        finger.step(kDt);
    }
    if (!lost) result.cause = LossCause::Cap;
    result.survival = round->elapsed;
    result.coins = round->money - moneyAtStart;
    result.bonuses = round->bonusesTaken;
    return result;
}
