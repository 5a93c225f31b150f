// JniActivity: each call looks its method up, makes its Java strings, calls, and lets go.
#include "android/jni/jni_activity.h"

#include "android/jni/jni_call.h"

namespace kit {

namespace {
std::optional<engine::jni::StaticMethod> find(const std::string& className,
                                              const JavaMethod& method) {
    return engine::jni::findStaticMethod(className.c_str(), method.name, method.signature);
}
}  // namespace

JniActivity::JniActivity(std::string className) : className_(std::move(className)) {}

template <class... Args>
void JniActivity::call(const JavaMethod& method, const Args&... args) {
    if (auto found = find(className_, method)) engine::jni::callVoid(*found, args...);
}

template <class... Args>
void JniActivity::callDialog(const JavaMethod& method, const Args&... args) {
    auto found = find(className_, method);
    if (!found) return;
    announceDialog();
    engine::jni::callVoid(*found, args...);
}

std::string JniActivity::cachedString(std::string& cache, const JavaMethod& method) {
    if (!cache.empty()) return cache;
    auto found = find(className_, method);
    if (!found) return {};
    cache = engine::jni::callString(*found);
    return cache;
}

std::string JniActivity::buildNumber() {
    return cachedString(buildNumber_, java::kBuildNumber);
}

void JniActivity::openUrl(const std::string& url) {
    call(java::kOpenUrl, url);
}

void JniActivity::sendNotification(int delaySeconds, const std::string& message,
                                   const std::string& id, const std::string& extra) {
    call(java::kSendNotification, delaySeconds, message, id, extra);
}

void JniActivity::removeAllNotifications() {
    call(java::kRemoveAllNotifications);
}

void JniActivity::logEvent(const std::string& category, const std::string& action,
                           const std::string& label) {
    call(java::kLogEvent, category, action, label);
}

void JniActivity::showAlert(int id, const std::string& title, const std::string& message,
                            const std::string& firstButton, const std::string& secondButton) {
    callDialog(java::kShowAlert, id, title, message, firstButton, secondButton);
}

void JniActivity::showChoice(const std::string& first, const std::string& second) {
    callDialog(java::kOnRatings, first, second);
}

void JniActivity::beginShareRoutine() {
    call(java::kBeginShareRoutine);
}

void JniActivity::copyImageToExtDir() {
    call(java::kCopyImageToExtDir);
}

std::string JniActivity::imagePath() {
    return cachedString(imagePath_, java::kGetImagePath);
}

void JniActivity::finishShare(const std::string& text) {
    call(java::kFinishShare, text);
}

}  // namespace kit
