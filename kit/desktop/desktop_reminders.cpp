// DesktopReminders: one thread sleeping until the earliest reminder is due.
#include "kit/desktop/desktop_reminders.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/log.h"

extern char** environ;

namespace kit::desktop {

DesktopReminders::DesktopReminders(Show show) : show_(std::move(show)) {}

DesktopReminders::~DesktopReminders() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DesktopReminders::schedule(int delaySeconds, const std::string& message,
                                const std::string& id) {
    std::lock_guard<std::mutex> hold(lock_);
    reminders_[id] = {Clock::now() + std::chrono::seconds(std::max(0, delaySeconds)), message};
    engine::log("reminder \"%s\" in %d s", message.c_str(), delaySeconds);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    changed_.notify_all();
}

void DesktopReminders::cancelAll() {
    std::lock_guard<std::mutex> hold(lock_);
    reminders_.clear();
    changed_.notify_all();
}

size_t DesktopReminders::pending() {
    std::lock_guard<std::mutex> hold(lock_);
    return reminders_.size();
}

void DesktopReminders::run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        auto next = std::min_element(reminders_.begin(), reminders_.end(),
                                     [](auto& a, auto& b) { return a.second.due < b.second.due; });
        if (next == reminders_.end()) {
            changed_.wait(hold);
        } else if (Clock::now() < next->second.due) {
            changed_.wait_until(hold, next->second.due);
        } else {
            std::string message = std::move(next->second.message);
            reminders_.erase(next);
            hold.unlock();  // showing may take a while; scheduling must not wait for it
            show_(message);
            hold.lock();
        }
    }
}

void DesktopReminders::showOnDesktop(const std::string& message) {
    engine::log("reminder: %s", message.c_str());
#ifndef __EMSCRIPTEN__  // a web page starts no programs (it shows its reminders itself)
    const char* argv[] = {"notify-send", "Tindra", message.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "notify-send", nullptr, nullptr, const_cast<char**>(argv), environ) ==
        0)
        waitpid(child, nullptr, 0);
#endif
}

}  // namespace kit::desktop
