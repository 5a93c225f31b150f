// The headless start that benchmarks share.
#include "bench/support/headless_game.h"

#include <memory>

#include "engine/audio/silent_audio_engine.h"
#include "engine/core/file_utils.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/user_default.h"
#include "kit/recording_activity.h"
#include "kit/recording_kit.h"
#include "services/online_settings.h"
#include "storage/user_data.h"

namespace bench {

void prepareHeadlessGame(const std::string& writableFolder) {
    engine::settings::set(engine::settings::kAssetsDir, TINDRA_ASSETS);
    engine::settings::set(engine::settings::kWritableDir, writableFolder);
    engine::settings::set(engine::settings::kSeed, "11");
    if (!engine::settings::isSet(kTimeUrlSetting)) setOnlineServicesOffline();
    engine::FileUtils::resetInstance();
    engine::UserDefault::resetInstance();
    UserData::resetInstance();
    engine::random::seedFromSettings();
    kit::RecordingKit::install();
    kit::RecordingActivity::install();
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
}

}  // namespace bench
