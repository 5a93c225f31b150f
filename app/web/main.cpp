// tindra-web: the game in a web page. The same game as on the desktop, with the browser host:
// the canvas is the screen, mouse and touch are fingers, Escape is the back key, a hidden tab
// is the background. The assets come packed with the page, the writable folder lives in the
// browser's persistent storage, and the time and the catalogue come from the page's server. Options
// a page may give before the game starts (window.tindraOptions): settings (an object of settings by
// name, e.g. TINDRA_SEED), autoplay, autoplaySteady (a hand that never loses the egg),
// fixedStep, stepsPerFrame, pauseAtFrame, frameReportSeconds.
#include <memory>

#include "app/game/game_app.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/web/browser_host.h"
#include "engine/web/page.h"
#include "kit/web/browser_activity.h"
#include "kit/web/browser_kit.h"
#include "scene/autoplay.h"
#include "services/online_settings.h"
#include "storage/file_key.h"

namespace {
constexpr const char* kPackedAssets = "/assets/";

engine::web::BrowserHostOptions hostOptions() {
    engine::web::BrowserHostOptions options;
    options.fixedStep = engine::web::pageOption("fixedStep") == "true";
    options.stepsPerFrame = int(engine::web::pageNumberOption("stepsPerFrame", 1));
    options.pauseAtFrame = uint64_t(engine::web::pageNumberOption("pauseAtFrame", 0));
    options.frameReportSeconds =
        engine::web::pageNumberOption("frameReportSeconds", options.frameReportSeconds);
    return options;
}
}  // namespace

int main() {
    FS::defineSaveKeySetting();
    defineAutoplaySetting();
    engine::settings::set(engine::settings::kAssetsDir, kPackedAssets);
    engine::settings::set(engine::settings::kWritableDir, engine::web::persistentFolder());
    // The page's own server answers the game (tindra-services --page): same origin, no
    // cross-site requests.
    defineOnlineSettings();
    for (auto [setting, path] :
         {std::pair{kTimeUrlSetting, "/utc/now"}, std::pair{kCatalogueUrlSetting, "/games.xml"}}) {
        if (!engine::settings::isSet(setting))
            engine::settings::set(setting, engine::web::pageOrigin() + path);
    }

    engine::platformLog("main", "Tindra starting in the browser");
    kit::install(std::make_unique<kit::web::BrowserKit>());
    kit::installActivity(std::make_unique<kit::web::BrowserActivity>());
    // The one application object and its host, kept for the life of the page.
    auto* app = new GameApp();
    if (engine::web::pageOption("autoplay") == "true") {
        PlayerHand hand = engine::web::pageOption("autoplaySteady") == "true"
                              ? kSteadyHand
                              : PlayerHand{.reaction = autoplayReactionFromSettings()};
        AutoplayFinger::attachToDirector(hand, autoplaySeedFromSettings());
    }
    auto* host = new engine::web::BrowserHost(hostOptions());
    return host->start(*app) ? 0 : 1;
}
