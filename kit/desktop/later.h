// Calls to make on the main thread in a later frame, through the director's scheduler, the
// way a real kit delivers its answers. Calls still pending when the owner goes are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit::desktop {

class Later {
public:
    // After `seconds` of frames (0: in the next frame). A named call replaces a pending one
    // of the same name.
    void after(float seconds, std::function<void()> call, const std::string& name = "");
    void cancel(const std::string& name);
    bool isPending(const std::string& name) const;
    // The call, made harmless once the owner is gone (for callbacks kept by others).
    std::function<void()> guarded(std::function<void()> call) const;

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    unsigned nextAnonymous_ = 0;
};

}  // namespace kit::desktop
