// Starting the in-process services server and pointing the unset URLs at it.
#include "app/desktop/embedded_services.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "services/online_settings.h"

namespace {
// The game asks for the time and a catalogue now and then: two workers are plenty.
constexpr size_t kEmbeddedWorkers = 2;
}  // namespace

std::unique_ptr<services_server::ServicesServer> embedServicesUnlessConfigured() {
    namespace settings = engine::settings;
    defineOnlineSettings();
    bool time = settings::isSet(kTimeUrlSetting), catalogue = settings::isSet(kCatalogueUrlSetting);
    if (time && catalogue) return nullptr;
    services_server::ServicesOptions options;
    options.host = "127.0.0.1";
    options.catalogueFolder = catalogueFolder();
    options.workers = kEmbeddedWorkers;
    std::string error;
    auto server = services_server::ServicesServer::start(options, error);
    if (!server) {
        engine::log("Services: cannot serve the time and catalogue in-process: %s", error.c_str());
        return nullptr;
    }
    if (!time) settings::set(kTimeUrlSetting, server->baseUrl() + "/utc/now");
    if (!catalogue) settings::set(kCatalogueUrlSetting, server->baseUrl() + "/games.xml");
    engine::log("Services: serving the time and catalogue in-process at %s",
                server->baseUrl().c_str());
    return server;
}
