// The developer's tuning panel: ten sliders over the tuning values and a reset button. It is
// built hidden with the scene and its entry button is never shown to players.
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/control_slider.h"
#include "engine/nodes/menu.h"
#include "scene/hello_world.h"
#include "scene/scene_style.h"

namespace {
constexpr int kPanelDepth = 10;
constexpr int kFirstSliderTag = 400;
constexpr int kNumberTag = 300, kCaptionTag = 301;
}  // namespace

engine::ControlSlider* HelloWorld::makeSlider() {
    return engine::ControlSlider::create("whiteBarTrack_shadow.png", "whiteBarProgress_shadow.png",
                                         "sliderThumb.png");
}

void HelloWorld::buildDevPanel() {
    devPanel = engine::LayerColor::create({0, 0, 0, 255});
    devPanel->setVisible(false);
    addChild(devPanel);

    engine::MenuItemSprite* back = spriteButton("back.png", [this](engine::Ref* s) { onBack(s); });
    back->setPosition(W / 4, B + 240);
    engine::MenuItem* reset = engine::MenuItemFont::create(
        "Восстановить\nпо умолчанию", [this](engine::Ref* s) { onResetDevValues(s); });
    reset->setScale(2);
    reset->setPosition(W * 2 / 3, B + 240);
    engine::Menu* menu = engine::Menu::create(back, reset);
    menu->setPosition(0, 0);
    devPanel->addChild(menu, kPanelDepth);

    for (size_t i = 0; i < devSliders.size(); ++i)
        devSliders[i] = buildDevRow(int(i));
    showTuningOnSliders();
}

engine::ControlSlider* HelloWorld::buildDevRow(int i) {
    const TuningRow& row = tuningRows()[i];
    engine::ControlSlider* slider = makeSlider();
    slider->setMinimumValue(row.minimum);
    slider->setMaximumValue(row.maximum);
    slider->setPosition(W * 2 / 3, H * (0.92f - 0.08f * i));
    slider->setScale(1.8f);
    slider->setEnabled(false);
    devPanel->addChild(slider, kPanelDepth, kFirstSliderTag + i);

    engine::Size size = slider->getContentSize();
    engine::Label* number = engine::Label::createWithTTF("0", kFont, 23);
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(size.width, size.height / 2);
    slider->addChild(number, 1, kNumberTag);
    engine::Label* caption = engine::Label::createWithSystemFont(row.caption, kFont, 27);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(-1.2f * size.width, size.height / 2);
    slider->addChild(caption, 1, kCaptionTag);
    return slider;
}

void HelloWorld::showTuningOnSliders() {
    if (!devSliders[0]) return;  // not built yet: construction resets the values first
    for (size_t i = 0; i < devSliders.size(); ++i)
        devSliders[i]->setValue(this->*tuningRows()[i].value);
}

void HelloWorld::setTuning(const TuningRow& row, float value) {
    this->*row.value = value;
    showTuningOnSliders();
}

void HelloWorld::onDev(engine::Ref*) {
    devPanel->setVisible(true);
    for (int tag = kFirstSliderTag;; ++tag) {
        auto* slider = dynamic_cast<engine::ControlSlider*>(devPanel->getChildByTag(tag));
        if (!slider) break;
        slider->setEnabled(true);
    }
}
