// The installed activity back-end; a recording one stands in until another is installed.
#include "kit/activity.h"

#include "kit/recording_activity.h"

namespace kit {

namespace {
std::unique_ptr<Activity>& slot() {
    static std::unique_ptr<Activity> activity;
    return activity;
}
}  // namespace

void installActivity(std::unique_ptr<Activity> activity) {
    slot() = std::move(activity);
}

Activity& activity() {
    if (!slot()) slot() = std::make_unique<RecordingActivity>();
    return *slot();
}

}  // namespace kit
