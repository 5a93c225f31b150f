// ListOverlay: title near the top, one line per entry below it, a hint at the bottom.
#include "kit/desktop/list_overlay.h"

#include "engine/media/label.h"

namespace kit::desktop {

namespace {
constexpr engine::Color4B kDim{20, 22, 48, 230};
constexpr float kTitleSize = 90, kLineSize = 60, kLineGap = 90;
}  // namespace

ListOverlay* ListOverlay::create(const std::string& title, const std::vector<std::string>& lines,
                                 std::function<void()> closed) {
    return engine::createAutoreleased<ListOverlay>(title, lines, std::move(closed));
}

bool ListOverlay::init(const std::string& title, const std::vector<std::string>& lines,
                       std::function<void()> closed) {
    if (!initWithColor(kDim)) return false;
    closed_ = std::move(closed);
    float height = getContentSize().height;
    addText(title, kTitleSize, height - 200);
    float y = height - 200 - 2 * kLineGap;
    for (const std::string& line : lines) {
        addText(line, kLineSize, y);
        y -= kLineGap;
    }
    addText("Tap to close", kLineSize * 0.8f, 160);
    return true;
}

void ListOverlay::onTap() {
    if (!getParent()) return;
    std::function<void()> closed = std::move(closed_);
    removeFromParent();
    if (closed) closed();
}

}  // namespace kit::desktop
