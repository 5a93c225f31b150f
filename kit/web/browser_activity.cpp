// BrowserActivity: the console and the page's alert dialog.
#include "kit/web/browser_activity.h"

#include <emscripten.h>

#include "engine/core/log.h"

// clang-format off
EM_JS(void, tindra_show_alert, (int id, const char* titlePtr, const char* messagePtr,
                                const char* firstPtr, const char* secondPtr), {
    var old = document.getElementById('tindra-alert');
    if (old) old.remove();
    var dialog = document.createElement('dialog');
    dialog.id = 'tindra-alert';
    var title = document.createElement('h2');
    title.textContent = UTF8ToString(titlePtr);
    var message = document.createElement('p');
    message.textContent = UTF8ToString(messagePtr);
    var buttons = document.createElement('div');
    var answered = false;
    function answer(second) {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        Module['_tindra_alert_answered'](id, second ? 1 : 0);
    }
    [UTF8ToString(firstPtr), UTF8ToString(secondPtr)].forEach(function (text, index) {
        var button = document.createElement('button');
        button.textContent = text;
        button.onclick = function () { answer(index == 1); };
        buttons.appendChild(button);
    });
    dialog.append(title, message, buttons);
    dialog.addEventListener('cancel', function (event) {  // Escape
        event.preventDefault();
        answer(false);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    buttons.firstChild.focus();
});
// clang-format on

namespace kit::web {

namespace {
BrowserActivity* shown = nullptr;  // the activity whose dialog the page shows
}  // namespace

BrowserActivity::BrowserActivity() {
    shown = this;
}

BrowserActivity::~BrowserActivity() {
    if (shown == this) shown = nullptr;
}

void BrowserActivity::logEvent(const std::string& category, const std::string& action,
                               const std::string& label) {
    engine::log("analytics: %s / %s / %s", category.c_str(), action.c_str(), label.c_str());
}

void BrowserActivity::showAlert(int id, const std::string& title, const std::string& message,
                                const std::string& firstButton, const std::string& secondButton) {
    tindra_show_alert(id, title.c_str(), message.c_str(), firstButton.c_str(),
                      secondButton.c_str());
}

bool BrowserActivity::requestReview() {
    engine::log("review: a web page has no in-app review prompt");
    return false;
}

void BrowserActivity::answer(int id, bool second) {
    bool confirmed = id == kQuitAlert && second;
    sendEvent(confirmed ? kQuitConfirmed : kAlertDismissed);
}

}  // namespace kit::web

extern "C" EMSCRIPTEN_KEEPALIVE void tindra_alert_answered(int id, int second) {
    if (kit::web::shown) kit::web::shown->answer(id, second != 0);
}
