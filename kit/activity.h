// The activity back-end: what the game's platform bridge asks of the host around it
// (analytics, native alerts and the achievements/leaderboard choice, local notifications,
// links, the share routine, the build number, the review prompt, the safe area). A phone
// answers through its Java activity, the desktop here; tests install a recording one.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace kit {

// Answers of an alert that the activity sends back. The quit dialog's confirming button
// answers kQuitConfirmed; the choice answers kShowAchievements or kShowLeaderboard; any
// other answer only closes the dialog.
inline constexpr int kQuitConfirmed = 0;
inline constexpr int kAlertDismissed = 1;
inline constexpr int kShowAchievements = 100;
inline constexpr int kShowLeaderboard = 101;
inline constexpr int kQuitAlert = 0;  // the alert id of the quit dialog

// Permission results of the share routine: anything but kPermissionGranted shares text only.
inline constexpr int kPermissionGranted = 1;
inline constexpr int kPermissionDenied = 0;

// Where the activity's answers go; the game's bridge listens. Every call is made on the main
// thread.
class ActivityListener {
public:
    virtual ~ActivityListener() = default;
    // A native dialog is about to open.
    virtual void onDialogOpening() = 0;
    // The answer to a dialog (the codes above).
    virtual void onActivityEvent(int code) = 0;
    // The share routine's storage permission.
    virtual void onPermissionResult(int result) = 0;
    // The picture to share was copied (true) or could not be (false).
    virtual void onImageCopied(bool withImage) = 0;
};

class Activity {
public:
    virtual ~Activity() = default;

    // The app's build number; empty when the host cannot tell.
    virtual std::string buildNumber() = 0;
    virtual void openUrl(const std::string& url) = 0;
    // A local notification `delaySeconds` from now; one with the same id replaces it.
    virtual void sendNotification(int delaySeconds, const std::string& message,
                                  const std::string& id, const std::string& extra) = 0;
    virtual void removeAllNotifications() = 0;
    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label) = 0;
    // A native alert with two buttons. A back-end that shows it announces it first
    // (announceDialog); the answer comes back as an activity event.
    virtual void showAlert(int id, const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::string& secondButton) = 0;
    // The choice between the achievements (first) and the leaderboard (second), with a way
    // to cancel; announced and answered as an alert.
    virtual void showChoice(const std::string& first, const std::string& second) = 0;
    // Asks for the storage permission; the answer is a permission result.
    virtual void beginShareRoutine() = 0;
    // Puts the picture to share where it can be shared; the answer is an image-copied call.
    virtual void copyImageToExtDir() = 0;
    // The path of the picture to share; empty when the host cannot tell.
    virtual std::string imagePath() = 0;
    // Asks the platform for its in-app review prompt; true when one was shown.
    virtual bool requestReview() = 0;
    // The screen's unsafe margins in design points: the origin's y is the bottom inset, the
    // height the top inset.
    virtual engine::Rect safeArea() = 0;

    // Not owned; the bridge sets it.
    void setListener(ActivityListener* listener) { listener_ = listener; }

    // The host's answers, on the main thread. Without a listener they are dropped with one
    // log line.
    void answerEvent(int code);
    void answerPermission(int result);
    void answerImageCopied(bool withImage);

protected:
    void announceDialog();

private:
    ActivityListener* listener_ = nullptr;
};

// Replaces the back-end; null puts back the stand-in that only records calls.
void installActivity(std::unique_ptr<Activity> activity);
Activity& activity();

}  // namespace kit
