// Menu: item lookup and the press of one finger.
#include "engine/nodes/menu.h"

#include "engine/core/scene.h"

namespace engine {

// Turns one finger's touch into a press of a child item: the claim attached in initWithArray feeds
// the four press handlers, which share pressed_. Only a press that hits an item sets it, and while
// it is null the later steps do nothing. The item is looked up afresh at each move and at release,
// so one hidden or disabled meanwhile no longer counts as under the finger.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    makeFullScreen(*this);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items)
        if (item) addChild(item);
    touches_.attach(
        this, {[this](Touch* t) { return pressBegan(t); }, [this](Touch* t) { pressMoved(t); },
               [this](Touch* t) { pressEnded(t); }, [this](Touch*) { pressCancelled(); }});
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Goes from the last child to the first, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && isOnNode(item, worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::pressBegan(Touch* touch) {
    if (!enabled_ || !isShownOnScreen(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::pressMoved(Touch* touch) {
    if (!pressed_) return;
    bool over = itemAt(touch->getLocation()) == pressed_.get();
    if (over && !pressed_->isSelected()) pressed_->selected();
    if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::pressEnded(Touch* touch) {
    if (!pressed_) return;
    RefPtr<Menu> keepAlive(this);  // the handler may remove the menu or replace the scene
    RefPtr<MenuItem> item = pressed_;
    // Cleared before the handler runs: if the handler takes the menu off the scene, onExit calls
    // pressCancelled, which then finds no press to undo.
    pressed_.reset();
    bool over = itemAt(touch->getLocation()) == item.get();
    if (item->isSelected()) item->unselected();
    if (over) item->activate();
}

void Menu::pressCancelled() {
    if (pressed_ && pressed_->isSelected()) pressed_->unselected();
    pressed_.reset();
}

void Menu::onExit() {
    pressCancelled();
    touches_.drop();
    Node::onExit();
}

}  // namespace engine
