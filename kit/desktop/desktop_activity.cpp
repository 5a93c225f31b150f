// DesktopActivity: the analytics log file and SDL message boxes.
#include "kit/desktop/desktop_activity.h"

#include <SDL.h>

#include <ctime>
#include <fstream>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace kit::desktop {

namespace {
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
}  // namespace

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
    if (!canShowMessageBox()) {
        engine::log("alert %d \"%s\": no display to show it on, dismissed", id, message.c_str());
        sendEvent(kAlertDismissed);
        return;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        // Both keys take the first, declining button: a stray key never quits.
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1,
         firstButton.c_str()},
        {0, 2, secondButton.c_str()},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        title.c_str(),
        message.c_str(),
        SDL_arraysize(buttons),
        buttons,
        nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        engine::log("alert %d: the message box failed: %s", id, SDL_GetError());
    bool confirmed = id == kQuitAlert && pressed == 2;
    sendEvent(confirmed ? kQuitConfirmed : kAlertDismissed);
}

bool DesktopActivity::requestReview() {
    engine::log("review: the desktop has no in-app review prompt");
    return false;
}

}  // namespace kit::desktop
