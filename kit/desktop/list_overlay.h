// The desktop kit's list screen (leaderboard, achievements): a title and lines of text over
// a dimmed game; a tap closes it.
#pragma once

#include <functional>

#include "kit/desktop/overlay.h"

namespace kit::desktop {

class ListOverlay : public Overlay {
public:
    // `closed` runs once the screen is gone.
    static ListOverlay* create(const std::string& title, const std::vector<std::string>& lines,
                               std::function<void()> closed);
    using Overlay::init;
    bool init(const std::string& title, const std::vector<std::string>& lines,
              std::function<void()> closed);

private:
    void onTap() override;
    std::function<void()> closed_;
};

}  // namespace kit::desktop
