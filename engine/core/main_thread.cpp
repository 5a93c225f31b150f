// The main thread's task queue: a locked list swapped out whole by the main thread.
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct TaskQueue {
    std::mutex lock;
    std::vector<std::function<void()>> tasks;
};

TaskQueue& queue() {
    static TaskQueue instance;
    return instance;
}
}  // namespace

void runOnMainThread(std::function<void()> task) {
    TaskQueue& q = queue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.tasks.push_back(std::move(task));
}

void runMainThreadTasks() {
    TaskQueue& q = queue();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> hold(q.lock);
        due.swap(q.tasks);
    }
    // Run unlocked: a task may hand over more work.
    for (std::function<void()>& task : due)
        task();
}

void dropMainThreadTasks() {
    TaskQueue& q = queue();
    std::vector<std::function<void()>> dropped;  // destroyed after the lock is let go
    std::lock_guard<std::mutex> hold(q.lock);
    dropped.swap(q.tasks);
}

}  // namespace engine
