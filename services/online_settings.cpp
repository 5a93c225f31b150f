// The online settings and their defaults.
#include "services/online_settings.h"

#include "engine/core/settings.h"

namespace {
constexpr const char* kServicesHost = "https://services.tindra.quorvel.com";
constexpr const char* kNobodyListens = "http://127.0.0.1:9";  // refused at once
}  // namespace

void defineOnlineSettings() {
    using engine::settings::define;
    define({kTimeUrlSetting, std::string(kServicesHost) + "/utc/now",
            "time server (GET answers the UTC time); unset on the desktop: our own, in-process"});
    define({kCatalogueUrlSetting, std::string(kServicesHost) + "/games.xml",
            "cross-promotion catalogue; unset on the desktop: our own, in-process"});
    define({kCatalogueFolderSetting, "",
            "folder of games.xml and its pictures for the in-process services server; "
            "empty: catalogue/ in the assets folder"});
}

void setOnlineServicesOffline() {
    defineOnlineSettings();
    engine::settings::set(kTimeUrlSetting, std::string(kNobodyListens) + "/utc/now");
    engine::settings::set(kCatalogueUrlSetting, std::string(kNobodyListens) + "/games.xml");
}

std::string timeUrl() {
    defineOnlineSettings();
    return engine::settings::get(kTimeUrlSetting);
}

std::string catalogueUrl() {
    defineOnlineSettings();
    return engine::settings::get(kCatalogueUrlSetting);
}

std::string catalogueFolder() {
    defineOnlineSettings();
    std::string folder = engine::settings::get(kCatalogueFolderSetting);
    if (!folder.empty()) return folder;
    std::string assets = engine::settings::get(engine::settings::kAssetsDir);
    if (!assets.empty() && assets.back() != '/') assets += '/';
    return assets + "catalogue";
}
