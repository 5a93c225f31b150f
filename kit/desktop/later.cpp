// Later: one-shot timers of the director's scheduler, keyed by the owner's lifetime token.
#include "kit/desktop/later.h"

#include "engine/core/director.h"

namespace kit::desktop {

namespace {
engine::Scheduler& scheduler() {
    return engine::Director::getInstance()->getScheduler();
}
}  // namespace

void Later::after(float seconds, std::function<void()> call, const std::string& name) {
    std::string key = name.empty() ? "later." + std::to_string(nextAnonymous_++) : name;
    scheduler().schedule([call = guarded(std::move(call))](float) { call(); }, alive_.get(), 0, 0,
                         seconds, key);
}

std::function<void()> Later::guarded(std::function<void()> call) const {
    std::weak_ptr<char> alive = alive_;
    return [alive, call = std::move(call)] {
        if (!alive.expired()) call();
    };
}

void Later::cancel(const std::string& name) {
    scheduler().unschedule(name, alive_.get());
}

bool Later::isPending(const std::string& name) const {
    return scheduler().isScheduled(name, alive_.get());
}

}  // namespace kit::desktop
