// BrowserActivity: the console, the page's dialog, new tabs and the page's timers.
#include "kit/web/browser_activity.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"

// clang-format off
EM_JS(void, tindra_show_dialog, (const char* titlePtr, const char* messagePtr,
                                 const char* buttonsJson), {
    // buttons: [[text, answer], ...]; the first one also answers Escape.
    var buttons = JSON.parse(UTF8ToString(buttonsJson));
    var old = document.getElementById('tindra-alert');
    if (old) old.remove();
    var dialog = document.createElement('dialog');
    dialog.id = 'tindra-alert';
    var title = document.createElement('h2');
    title.textContent = UTF8ToString(titlePtr);
    title.hidden = !title.textContent;
    var message = document.createElement('p');
    message.textContent = UTF8ToString(messagePtr);
    var row = document.createElement('div');
    var answered = false;
    function answer(code) {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        Module['_tindra_dialog_answered'](code);
    }
    buttons.forEach(function (button) {
        var element = document.createElement('button');
        element.textContent = button[0];
        element.onclick = function () { answer(button[1]); };
        row.appendChild(element);
    });
    dialog.append(title, message, row);
    dialog.addEventListener('cancel', function (event) {
        event.preventDefault();
        answer(buttons[0][1]);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    row.firstChild.focus();
});

EM_JS(void, tindra_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(void, tindra_schedule_reminder, (const char* idPtr, const char* messagePtr, int seconds), {
    var reminders = Module['tindraReminders'] = Module['tindraReminders'] || {};
    var id = UTF8ToString(idPtr), message = UTF8ToString(messagePtr);
    clearTimeout(reminders[id]);
    reminders[id] = setTimeout(function () {
        delete reminders[id];
        console.info('tindra: reminder: ' + message);
        if (typeof Notification != 'undefined' && Notification.permission == 'granted')
            new Notification('Tindra', {body: message});
    }, Math.max(0, seconds) * 1000);
});

EM_JS(void, tindra_cancel_reminders, (), {
    var reminders = Module['tindraReminders'] || {};
    for (var id in reminders) clearTimeout(reminders[id]);
    Module['tindraReminders'] = {};
});
// clang-format on

namespace kit::web {

namespace {
struct DialogButton {
    std::string text;
    int answer;
};

void showDialog(const std::string& title, const std::string& message,
                const std::vector<DialogButton>& buttons) {
    nlohmann::json list = nlohmann::json::array();
    for (const DialogButton& button : buttons)
        list.push_back(nlohmann::json::array({button.text, button.answer}));
    std::string json = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    tindra_show_dialog(title.c_str(), message.c_str(), json.c_str());
}

bool openInNewTab(const std::string& url) {
    tindra_open_tab(url.c_str());
    return true;
}
}  // namespace

BrowserActivity::BrowserActivity() : DesktopActivity(openInNewTab) {}

void BrowserActivity::logEvent(const std::string& category, const std::string& action,
                               const std::string& label) {
    engine::log("analytics: %s / %s / %s", category.c_str(), action.c_str(), label.c_str());
}

void BrowserActivity::showAlert(int id, const std::string& title, const std::string& message,
                                const std::string& firstButton, const std::string& secondButton) {
    announceDialog();
    showDialog(title, message,
               {{firstButton, kAlertDismissed},
                {secondButton, id == kQuitAlert ? kQuitConfirmed : kAlertDismissed}});
}

void BrowserActivity::showChoice(const std::string& first, const std::string& second) {
    announceDialog();
    showDialog(
        "Tindra", "",
        {{"Cancel", kAlertDismissed}, {first, kShowAchievements}, {second, kShowLeaderboard}});
}

void BrowserActivity::sendNotification(int delaySeconds, const std::string& message,
                                       const std::string& id, const std::string&) {
    tindra_schedule_reminder(id.c_str(), message.c_str(), delaySeconds);
}

void BrowserActivity::removeAllNotifications() {
    tindra_cancel_reminders();
}

bool BrowserActivity::requestReview() {
    engine::log("review: a web page has no in-app review prompt");
    return false;
}

}  // namespace kit::web

// The page's dialog was answered.
extern "C" EMSCRIPTEN_KEEPALIVE void tindra_dialog_answered(int code) {
    kit::activity().answerEvent(code);
}
