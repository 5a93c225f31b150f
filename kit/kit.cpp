// The installed kit. Until one is installed a recording kit stands in, so a call made
// before installation is harmless (and visible to a test that looks).
#include "kit/kit.h"

#include "kit/recording_kit.h"

namespace kit {

namespace {
std::unique_ptr<Kit>& slot() {
    static std::unique_ptr<Kit> kit;
    return kit;
}
}  // namespace

void install(std::unique_ptr<Kit> kit) {
    slot() = std::move(kit);
}

Kit& installed() {
    if (!slot()) slot() = std::make_unique<RecordingKit>();
    return *slot();
}

}  // namespace kit
