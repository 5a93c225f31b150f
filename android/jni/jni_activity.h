// The activity back-end of a phone: every call is a static method of the app's Java activity
// (the j functions: jgetBuildNumber, jopenUrl, jsendNotification, jremoveAllNotifications,
// jlogEvent, jshowAlert, jonRatings, jbeginShareRoutine, jcopyImageToExtDir, jgetImagePath,
// jshare). A method the class lacks makes its call a silent no-op: nothing is called, no
// dialog is announced, and a string result is empty and not cached. The answers come back
// through the exported callbacks (jni_exports.cpp).
#pragma once

#include <string>

#include "kit/activity.h"

namespace kit {

// A Java method as JNI names it.
struct JavaMethod {
    const char* name;
    const char* signature;
};

namespace java {
inline constexpr const char* kActivityClass = "com/quorvel/tindra/AppActivity";
inline constexpr JavaMethod kBuildNumber{"buildNumber", "()Ljava/lang/String;"};
inline constexpr JavaMethod kOpenUrl{"openUrl", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod kSendNotification{
    "sendNotification", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kRemoveAllNotifications{"removeAllNotifications", "()V"};
inline constexpr JavaMethod kLogEvent{"logEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kShowAlert{
    "showAlert", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kOnRatings{"onRatings", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kBeginShareRoutine{"beginShareRoutine", "()V"};
inline constexpr JavaMethod kCopyImageToExtDir{"copyImageToExtDir", "()V"};
inline constexpr JavaMethod kGetImagePath{"getImagePath", "()Ljava/lang/String;"};
inline constexpr JavaMethod kFinishShare{"finishShare", "(Ljava/lang/String;)V"};
}  // namespace java

class JniActivity : public Activity {
public:
    // The class whose static methods are called, in JNI form.
    explicit JniActivity(std::string className = java::kActivityClass);

    std::string buildNumber() override;  // cached once not empty
    void openUrl(const std::string& url) override;
    void sendNotification(int delaySeconds, const std::string& message, const std::string& id,
                          const std::string& extra) override;
    void removeAllNotifications() override;
    void logEvent(const std::string& category, const std::string& action,
                  const std::string& label) override;
    void showAlert(int id, const std::string& title, const std::string& message,
                   const std::string& firstButton, const std::string& secondButton) override;
    void showChoice(const std::string& first, const std::string& second) override;
    void beginShareRoutine() override;
    void copyImageToExtDir() override;
    std::string imagePath() override;  // cached once not empty
    // No in-app review prompt on this platform: false, and nothing is asked.
    bool requestReview() override { return false; }
    // The phone reports no unsafe margins.
    engine::Rect safeArea() override { return {}; }

    // Shares a text through the activity itself; the game shares through the kit instead.
    void finishShare(const std::string& text);

private:
    template <class... Args>
    void call(const JavaMethod& method, const Args&... args);
    // A dialog is announced only once its method is known to exist.
    template <class... Args>
    void callDialog(const JavaMethod& method, const Args&... args);
    std::string cachedString(std::string& cache, const JavaMethod& method);

    std::string className_;
    std::string buildNumber_, imagePath_;
};

}  // namespace kit
