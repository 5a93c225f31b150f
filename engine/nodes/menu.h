// Menu: a full-screen node that holds menu items and presses them.
//
// A press on an enabled, visible item (of a shown menu) selects it and claims the touch, so
// the scene's own touch handlers do not see that press; a press anywhere else passes on. The
// item stays selected while the finger is over it; moving off unselects it and moving back
// selects it again. Releasing over the same item, still enabled and visible, runs its
// handler. Menus cascade their opacity to the items.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/touch_claim.h"

namespace engine {

class Menu : public Node {
public:
    // Menu::create(a, b, c): nulls are skipped.
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }

    using Node::init;
    bool init() override { return initWithArray({}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu ignores presses.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item under a point in world space, topmost first; null if none.
    MenuItem* itemAt(Vec2 worldPoint) const;

    void onExit() override;

private:
    bool pressBegan(Touch* touch);
    void pressMoved(Touch* touch);
    void pressEnded(Touch* touch);
    void pressCancelled();

    TouchClaim touches_;
    RefPtr<MenuItem> pressed_;
    bool enabled_ = true;
};

}  // namespace engine
