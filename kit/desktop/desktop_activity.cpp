// DesktopActivity: the analytics log file, SDL message boxes, links, notifications and the
// build number (the share routine: desktop_activity_share.cpp).
#include "kit/desktop/desktop_activity.h"

#include <SDL.h>

#include <ctime>
#include <fstream>
#include <vector>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "kit/desktop/desktop_links.h"

namespace kit::desktop {

namespace {
constexpr int kNoAnswer = -1;

// SDL's dummy and offscreen drivers have no way to show a box, and without a video driver
// SDL might open one on a display nobody looks at.
bool canShowMessageBox() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

std::string localTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

struct BoxButton {
    const char* text;
    int answer;
};

// A message box with the buttons left to right; the first button answers Escape and Enter.
// The answer of the pressed button, or kNoAnswer when SDL could not show the box.
int askWithMessageBox(const std::string& title, const std::string& message,
                      const std::vector<BoxButton>& choices) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const BoxButton& choice : choices)
        buttons.push_back({0, choice.answer, choice.text});
    buttons.front().flags =
        SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        title.c_str(),
        message.c_str(),
        int(buttons.size()),
        buttons.data(),
        nullptr};
    int pressed = kNoAnswer;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::log("dialog \"%s\": the message box failed: %s", message.c_str(), SDL_GetError());
        return kNoAnswer;
    }
    return pressed;
}
}  // namespace

DesktopActivity::DesktopActivity(Opener opener, DesktopReminders::Show showReminder)
    : opener_(std::move(opener)), reminders_(std::move(showReminder)) {}

std::string DesktopActivity::buildNumber() {
    return TINDRA_BUILD_NUMBER;
}

void DesktopActivity::openUrl(const std::string& url) {
    std::optional<std::string> link = desktopLink(url);
    if (!link) {
        engine::log("link \"%s\": only web and store links are opened; refused", url.c_str());
        return;
    }
    if (opener_(*link))
        engine::log("link \"%s\": opened %s with the desktop's opener", url.c_str(), link->c_str());
    else
        engine::log("link \"%s\": the desktop could not open %s", url.c_str(), link->c_str());
}

bool DesktopActivity::openWithDesktop(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void DesktopActivity::sendNotification(int delaySeconds, const std::string& message,
                                       const std::string& id, const std::string&) {
    reminders_.schedule(delaySeconds, message, id);
}

void DesktopActivity::removeAllNotifications() {
    reminders_.cancelAll();
}

std::string DesktopActivity::analyticsPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "analytics.log";
}

void DesktopActivity::logEvent(const std::string& category, const std::string& action,
                               const std::string& label) {
    std::string path = analyticsPath();
    std::ofstream file(path, std::ios::app);
    file << localTime() << '\t' << category << '\t' << action << '\t' << label << '\n';
    file.close();  // the line reaches the file here, so a full disk shows only now
    if (file) {
        appendFailing_ = false;
        return;
    }
    // Once for a run of failures: a full disk would otherwise log a line per event.
    if (!appendFailing_)
        engine::log("analytics: cannot append to %s; events are lost until it works again",
                    path.c_str());
    appendFailing_ = true;
}

void DesktopActivity::showAlert(int id, const std::string& title, const std::string& message,
                                const std::string& firstButton, const std::string& secondButton) {
    announceDialog();
    if (!canShowMessageBox()) {
        engine::log("alert %d \"%s\": no display to show it on, dismissed", id, message.c_str());
        answerEvent(kAlertDismissed);
        return;
    }
    // The first, declining button takes Escape and Enter: a stray key never quits.
    int pressed = askWithMessageBox(
        title, message,
        {{firstButton.c_str(), kAlertDismissed}, {secondButton.c_str(), kQuitConfirmed}});
    answerEvent(id == kQuitAlert && pressed == kQuitConfirmed ? kQuitConfirmed : kAlertDismissed);
}

void DesktopActivity::showChoice(const std::string& first, const std::string& second) {
    announceDialog();
    if (!canShowMessageBox()) {
        engine::log("choice \"%s\" or \"%s\": no display to show it on, dismissed", first.c_str(),
                    second.c_str());
        answerEvent(kAlertDismissed);
        return;
    }
    int pressed = askWithMessageBox("Tindra", first + " / " + second,
                                    {{"Cancel", kAlertDismissed},
                                     {first.c_str(), kShowAchievements},
                                     {second.c_str(), kShowLeaderboard}});
    answerEvent(pressed == kNoAnswer ? kAlertDismissed : pressed);
}

bool DesktopActivity::requestReview() {
    engine::log("review: the desktop has no in-app review prompt");
    return false;
}

}  // namespace kit::desktop
