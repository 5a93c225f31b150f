// Sliders: range and clamping, where the fill and thumb stand, and dragging when enabled.
#include <gtest/gtest.h>

#include "engine/nodes/control_slider.h"
#include "node_test.h"

namespace engine {
namespace {

class SliderTest : public NodeTest {
protected:
    SliderTest() {
        assets.writePng("track.png", 200, 20, Color4B(40, 40, 40, 255));
        assets.writePng("fill.png", 200, 20, Color4B(250, 250, 250, 255));
        assets.writePng("thumb.png", 30, 40, Color4B(250, 0, 0, 255));
        slider = ControlSlider::create("track.png", "fill.png", "thumb.png");
        slider->setMinimumValue(0);
        slider->setMaximumValue(10);
        slider->setPosition(500, 500);  // centred: covers x 400…600, y 480…520
        scene->addChild(slider);
    }
    ControlSlider* slider = nullptr;
};

TEST_F(SliderTest, SizeIsTheTrackWidthByTheTallerPart) {
    EXPECT_EQ(slider->getContentSize(), Size(200, 40));
    EXPECT_TRUE(assets.logLines().empty());
}

TEST_F(SliderTest, ValuesAreClampedToTheRange) {
    struct Case {
        float set, expected, fraction;
    } cases[] = {{5, 5, 0.5f}, {-3, 0, 0}, {12, 10, 1}, {10, 10, 1}, {2.5f, 2.5f, 0.25f}};
    for (const Case& c : cases) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->getValue(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(slider->getFraction(), c.fraction) << c.set;
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 200 * c.fraction) << c.set;
    }
}

TEST_F(SliderTest, ChangingTheRangeKeepsTheValueInside) {
    slider->setValue(8);
    slider->setMaximumValue(6);
    EXPECT_FLOAT_EQ(slider->getValue(), 6);
    slider->setMinimumValue(9);  // above the maximum: the maximum follows
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 9);
    EXPECT_FLOAT_EQ(slider->getValue(), 9);
    EXPECT_FLOAT_EQ(slider->getFraction(), 0);  // an empty range shows nothing
}

TEST_F(SliderTest, AnEnabledSliderFollowsTheFingerADisabledOneDoesNot) {
    std::vector<float> changes;
    slider->setValueChangedCallback([&](ControlSlider*, float value) { changes.push_back(value); });
    slider->setEnabled(false);
    driver.touchBegan(1, {450, 500});
    driver.runFrames(1);
    driver.touchEnded(1, {450, 500});
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);

    slider->setEnabled(true);
    driver.touchBegan(1, {450, 500});  // a quarter along
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(slider->getValue(), 2.5f);
    driver.touchMoved(1, {900, 700});  // dragged past the end
    driver.runFrames(1);
    EXPECT_FLOAT_EQ(slider->getValue(), 10);
    driver.touchEnded(1, {900, 700});
    driver.runFrames(1);
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10}));
}

TEST_F(SliderTest, MissingPicturesGiveAnEmptySlider) {
    ControlSlider* empty = ControlSlider::create("no_track.png", "no_fill.png", "no_thumb.png");
    EXPECT_EQ(empty->getContentSize(), Size());
    empty->setValue(0.5f);
    EXPECT_FLOAT_EQ(empty->getValue(), 0.5f);
    EXPECT_EQ(assets.logLines().size(), 3u);
}

}  // namespace
}  // namespace engine
