// Sharing the best time: the share routine's start and its end with the localised text.
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "kit/kit.h"
#include "services/activity_backend.h"
#include "services/activity_bridge.h"
#include "services/format_check.h"
#include "services/time_string.h"
#include "storage/save_keys.h"
#include "storage/stringss.h"
#include "storage/user_data.h"

namespace {
// A translation that does not take exactly one text would make printf read what was never
// passed; the time alone is the safe text then.
const char* shareFormat() {
    const char* format = Stringss::getInstance()->getString("share_text");
    if (formatTakesExactly(format, "s")) return format;
    engine::log("texts: \"share_text\" is not a format of one text; sharing the time alone");
    return "%s";
}

std::string shareText(const std::string& bestTime) {
    const char* format = shareFormat();
    int length = std::snprintf(nullptr, 0, format, bestTime.c_str());
    if (length <= 0) return bestTime;
    std::vector<char> text(size_t(length) + 1);
    std::snprintf(text.data(), text.size(), format, bestTime.c_str());
    return std::string(text.data(), size_t(length));
}
}  // namespace

void SharePost() {
    bridgeBackend().beginShareRoutine();
}

void finishSharing(bool withImage) {
    float best = UserData::getInstance()->get_float(save_key::best, save_key::bestDefault);
    kit::ShareInfo info;
    info.text = shareText(getTimeString(best, TIME_WORDS));
    if (withImage) info.image = bridgeBackend().imagePath();
    kit::share().share(info);
}
