// The mobile-services kit: its three services behind one installed implementation, so that
// game code calls kit::ads(), kit::gameServices() and kit::share() without knowing which
// implementation runs (the desktop one, or the recording fake in tests).
#pragma once

#include <memory>

#include "kit/ads.h"
#include "kit/game_services.h"
#include "kit/share.h"

namespace kit {

class Kit {
public:
    virtual ~Kit() = default;
    virtual AdService& ads() = 0;
    virtual GameServices& gameServices() = 0;
    virtual ShareService& share() = 0;
};

// Replaces the running implementation; null puts back the stand-in that only records calls.
void install(std::unique_ptr<Kit> kit);
Kit& installed();

inline AdService& ads() {
    return installed().ads();
}
inline GameServices& gameServices() {
    return installed().gameServices();
}
inline ShareService& share() {
    return installed().share();
}

}  // namespace kit
