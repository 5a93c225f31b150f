// Menu items: the buttons of a Menu.
//
// MenuItem is a plain press area of a given content size (no picture); MenuItemSprite shows
// a normal, a selected and a disabled image node; MenuItemLabel shows a text node and grows
// while pressed; MenuItemFont is a MenuItemLabel in the engine's default button font.
// Items are centred on their position (anchor 0.5, 0.5). The handler gets the item.
#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    using Node::init;
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(Callback callback);

    // Runs the handler when the item is enabled.
    virtual void activate();
    // Pressed / let go (the menu calls these while a finger is on the item).
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // Any image but the normal one may be null; the same node may serve as several images.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    using MenuItem::init;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    // The content size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void showImageForState();

    Node* normalImage_ = nullptr;  // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    using MenuItem::init;
    bool initWithLabel(Node* label, Callback callback);

    // The content size follows the label.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Changes the text when the label is a Label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

    // Pressed, the item grows to 1.2 times the scale it had.
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B enabledColor_, disabledColor_{126, 126, 126};
    float restScaleX_ = 1, restScaleY_ = 1;
};

class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, Callback callback = nullptr);
    using MenuItemLabel::init;
    bool initWithString(const std::string& text, Callback callback);

    // The default button font for new items: the system font at 32 points unless changed.
    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    static void setFontSize(float size);
    static float getFontSize();
};

}  // namespace engine
