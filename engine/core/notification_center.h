// Notification centre: named events with observers.
//
// Observers may be added or removed from inside a post; a removed observer is not called
// again, an added one first hears the next post.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    using Callback = std::function<void(Ref* object)>;
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observation of the target; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    // Drops removed observers unless a post is walking the list.
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
