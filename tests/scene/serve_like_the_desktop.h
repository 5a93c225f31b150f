// The desktop game's own services: its in-process server on 127.0.0.1 with the shipped
// catalogue, and the time and catalogue URLs pointing at it (the fixture's offline URLs
// are dropped first).
#pragma once

#include <memory>

#include "app/desktop/embedded_services.h"
#include "engine/core/settings.h"
#include "services/online_settings.h"

inline std::unique_ptr<services_server::ServicesServer> serveLikeTheDesktop() {
    engine::settings::unset(kTimeUrlSetting);
    engine::settings::unset(kCatalogueUrlSetting);
    return embedServicesUnlessConfigured();
}
