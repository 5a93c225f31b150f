// Notification centre: observers of named events, safe to change from inside a post.
#include "engine/core/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    for (const Observer& observer : observers_) {
        if (!observer.removed && observer.target == target && observer.name == name) return;
    }
    observers_.push_back(Observer{target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& observer : observers_) {
        if (observer.target == target && observer.name == name) observer.removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int count = 0;
    for (Observer& observer : observers_) {
        if (!observer.removed && observer.target == target) {
            observer.removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added during the post sit beyond `count` and first hear the next one.
    size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // A copy: the callback may add observers, which can move the vector's contents.
        Callback callback = observers_[i].callback;
        callback(object);
    }
    --posting_;
    compact();
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    if (posting_ > 0) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace engine
