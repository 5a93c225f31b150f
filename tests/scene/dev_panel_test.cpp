// The hidden tuning panel: built hidden with every slider on its tuning value, opened by its
// (never shown) entry button, reset to the defaults, closed by its back button.
#include "engine/nodes/control_slider.h"
#include "engine/nodes/menu.h"
#include "tests/scene/scene_fixture.h"

namespace {
using DevPanelTest = SceneFixture;

TEST_F(DevPanelTest, IsBuiltHiddenWithEverySliderOnItsDefault) {
    HelloWorld& s = launch();
    EXPECT_FALSE(s.devPanel->isVisible());
    EXPECT_FALSE(s.devButton->isVisible());
    EXPECT_FALSE(s.devButton->isEnabled());
    const auto& rows = HelloWorld::tuningRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].caption);
        EXPECT_FLOAT_EQ(s.devSliders[i]->getValue(), rows[i].defaultValue);
        EXPECT_FLOAT_EQ(s.*rows[i].value, rows[i].defaultValue);
        EXPECT_FALSE(s.devSliders[i]->isEnabled());
        EXPECT_EQ(s.devPanel->getChildByTag(400 + int(i)), s.devSliders[i]);
    }
    EXPECT_FLOAT_EQ(s.devSliders[0]->getValue(), s.devSliders[0]->getMaximumValue());
    EXPECT_FLOAT_EQ(s.devSliders[9]->getValue(), 0.23f);
}

TEST_F(DevPanelTest, OpensResetsAndCloses) {
    HelloWorld& s = launch();
    s.onDev(nullptr);
    EXPECT_TRUE(s.devPanel->isVisible());
    for (auto* slider : s.devSliders)
        EXPECT_TRUE(slider->isEnabled());

    s.devSliders[1]->setValue(2500);  // a drag never reaches the tuning value
    EXPECT_FLOAT_EQ(s.maxSpeed, 1000);
    s.onResetDevValues(nullptr);
    EXPECT_FLOAT_EQ(s.devSliders[1]->getValue(), 1000);

    s.onBack(nullptr);
    EXPECT_FALSE(s.devPanel->isVisible());
    EXPECT_TRUE(s.gameLayer->isVisible());
    for (auto* slider : s.devSliders)
        EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(audio->effectsPlayed().back(), "audio/multimedia_button_click_028.mp3");
}
}  // namespace
