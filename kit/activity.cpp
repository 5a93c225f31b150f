// The installed activity back-end; a recording one stands in until another is installed.
#include "kit/activity.h"

#include "engine/core/log.h"
#include "kit/recording_activity.h"

namespace kit {

namespace {
std::unique_ptr<Activity>& slot() {
    static std::unique_ptr<Activity> activity;
    return activity;
}

bool hasListener(ActivityListener* listener, const char* answer) {
    if (!listener) engine::log("activity: %s arrived while nobody listens; dropped", answer);
    return listener != nullptr;
}
}  // namespace

void Activity::answerEvent(int code) {
    if (hasListener(listener_, "a dialog's answer")) listener_->onActivityEvent(code);
}

void Activity::answerPermission(int result) {
    if (hasListener(listener_, "a permission result")) listener_->onPermissionResult(result);
}

void Activity::answerImageCopied(bool withImage) {
    if (hasListener(listener_, "the copied picture")) listener_->onImageCopied(withImage);
}

void Activity::announceDialog() {
    if (listener_) listener_->onDialogOpening();
}

void installActivity(std::unique_ptr<Activity> activity) {
    slot() = std::move(activity);
}

Activity& activity() {
    if (!slot()) slot() = std::make_unique<RecordingActivity>();
    return *slot();
}

}  // namespace kit
