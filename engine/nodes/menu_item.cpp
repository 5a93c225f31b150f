// Menu items: press areas, sprite buttons and text buttons.
#include "engine/nodes/menu_item.h"

#include "engine/media/label.h"

namespace engine {

namespace {

// Keeps the state of menu buttons and shows it: the base item holds the enabled and selected flags
// and the handler, and the subclasses override selected, unselected and setEnabled to change the
// look. The order of the calls to the base matters. The sprite item calls it first and picks an
// image from the new flags, while the label item calls it last because it compares with the old
// ones.
std::string& defaultFontName() {
    static std::string name;  // empty: the system font
    return name;
}
float& defaultFontSize() {
    static float size = 32;
    return size;
}

}  // namespace

// --- MenuItem ------------------------------------------------------------------------------

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleasedWith<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keepAlive(this);  // the handler may remove the item
    Callback callback = callback_;     // and may replace itself
    callback(this);
}

// --- MenuItemSprite ------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    return createAutoreleasedWith<MenuItemSprite>([&](MenuItemSprite& item) {
        return item.initWithImages(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    Callback callback) {
    initWithCallback(std::move(callback));
    // The setters run one after another on the same item, so a node passed for two images is added
    // as a child by the first and only referred to by the second.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Puts an image into one of the three slots, taken by reference so that the setters share this
// code. The old node leaves the item only when no slot refers to it any more: if one node is both
// normal and selected, replacing the selected image keeps it as a child for the normal one.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    Node* old = slot;
    slot = image;
    if (image && image->getParent() != this) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // Checked after slot has taken the new image, so a match means that another slot still holds
    // the old node.
    bool stillUsed = old == normalImage_ || old == selectedImage_ || old == disabledImage_;
    if (old && !stillUsed) removeChild(old, true);
    showImageForState();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    setContentSize(image ? image->getContentSize() : Size());
}
void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

// Disabled outranks selected, and a state without an image of its own falls back to the normal
// one. With no normal image either, shown is null and the images that exist are all hidden.
void MenuItemSprite::showImageForState() {
    Node* shown = normalImage_;
    if (!isEnabled() && disabledImage_)
        shown = disabledImage_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    // Compares nodes rather than slots, so a node that fills two slots gets the same answer both
    // times and is not hidden by the second.
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

// --- MenuItemLabel -------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createAutoreleasedWith<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    initWithCallback(std::move(callback));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_ == label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return setContentSize(Size());
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    // Kept as the colour to return to when the item is enabled again after being disabled.
    enabledColor_ = label->getColor();
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    auto* label = dynamic_cast<Label*>(label_);
    if (!label) return;
    label->setString(text);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
    // Repeated calls must not store the scale again: an item at 1 grows to 1.2, and without this
    // test a second call would take 1.2 as the rest scale and grow to 1.44.
    if (!isSelected()) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * 1.2f, restScaleY_ * 1.2f);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Only an item that is selected has a stored rest scale worth restoring; otherwise a stray
    // call would overwrite a scale set on the item since.
    if (isSelected()) setScale(restScaleX_, restScaleY_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (label_ && enabled != isEnabled()) {
        // The base flag still holds the old state here, so true means the item is being disabled.
        // Reading the colour now keeps a change made to the label since setLabel, and it comes
        // back on enabling.
        if (isEnabled()) enabledColor_ = label_->getColor();
        label_->setColor(enabled ? enabledColor_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemFont --------------------------------------------------------------------------

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    return createAutoreleasedWith<MenuItemFont>(
        [&](MenuItemFont& item) { return item.initWithString(text, std::move(callback)); });
}

bool MenuItemFont::initWithString(const std::string& text, Callback callback) {
    // The default font is read at this moment, so setFontName and setFontSize must be called
    // before the item is made; items that exist keep their font.
    return initWithLabel(Label::createWithSystemFont(text, getFontName(), getFontSize()),
                         std::move(callback));
}

void MenuItemFont::setFontName(const std::string& name) {
    defaultFontName() = name;
}
const std::string& MenuItemFont::getFontName() {
    return defaultFontName();
}
void MenuItemFont::setFontSize(float size) {
    defaultFontSize() = size;
}
float MenuItemFont::getFontSize() {
    return defaultFontSize();
}

}  // namespace engine
