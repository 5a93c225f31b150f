// Local notifications on the desktop: kept in the process and shown when due, as a line in
// the log and, where the desktop has one, a desktop notification. The frame loop stops while
// the game is in the background, so a thread of their own keeps the time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace kit::desktop {

class DesktopReminders {
public:
    // How a due reminder is shown; called on the reminders' thread.
    using Show = std::function<void(const std::string& message)>;
    // The default shows the message in the log and with "notify-send" when it is installed.
    explicit DesktopReminders(Show show = showOnDesktop);
    ~DesktopReminders();
    DesktopReminders(const DesktopReminders&) = delete;
    DesktopReminders& operator=(const DesktopReminders&) = delete;

    // Shows `message` `delaySeconds` from now; a reminder with the same id is replaced.
    void schedule(int delaySeconds, const std::string& message, const std::string& id);
    void cancelAll();
    size_t pending();

    static void showOnDesktop(const std::string& message);

private:
    using Clock = std::chrono::system_clock;
    struct Reminder {
        Clock::time_point due;
        std::string message;
    };
    void run();

    Show show_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, Reminder> reminders_;  // by id
    bool stopping_ = false;
    std::thread thread_;  // started with the first reminder
};

}  // namespace kit::desktop
