// The screen's layout on the frame shapes of real phones: the design width the start-up
// picks, the visible height that follows, and where the round's nodes stand before a round.
#include <set>

#include "engine/core/random.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"
#include "engine/nodes/menu.h"
#include "tests/scene/scene_fixture.h"

namespace {
struct FrameCase {
    const char* name;
    engine::Size frame;  // pixels
    float designWidth;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class LayoutTest : public SceneFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LayoutTest, PlacesTheRoundsNodesForTheFrame) {
    const FrameCase& c = GetParam();
    HelloWorld& s = launch(c.frame);
    float H = c.frame.height * c.designWidth / c.frame.width;
    EXPECT_FLOAT_EQ(s.W, c.designWidth);
    EXPECT_NEAR(s.H, H, 0.01f);
    EXPECT_EQ(s.B, 0);
    EXPECT_EQ(s.T, 0);
    engine::Vec2 home{c.designWidth / 2, H / 2 + 120};
    EXPECT_NEAR(s.eggHome.x, home.x, 0.01f);
    EXPECT_NEAR(s.eggHome.y, home.y, 0.01f);
    EXPECT_EQ(s.egg->getPosition(), s.eggHome);

    // The round-time label waits above the top edge; the game-over menus below the screen.
    EXPECT_GT(s.timeLabel->getBoundingBox().getMinY(), H);
    EXPECT_EQ(s.resultMenu->getPosition(), engine::Vec2(0, -600));
    EXPECT_EQ(s.videoMenu->getPosition(), engine::Vec2(0, -600));
    // The start screen's row stands 240 points above the bottom, centred on the middle.
    EXPECT_FLOAT_EQ(s.giftButton->getPositionX(), c.designWidth / 2);
    EXPECT_FLOAT_EQ(s.cupButton->getBoundingBox().getMinY(), 240);
    EXPECT_FLOAT_EQ(s.shopButton->getBoundingBox().getMaxX(), c.designWidth - 40);
    // The coin counter sits 40 points inside the top right corner.
    EXPECT_NEAR(s.coinButton->getPositionY() + s.coinIcon->getContentSize().height / 2, H - 40,
                0.01f);

    float backgroundScale = H > 2048 ? H / 2048 : 1;
    EXPECT_FLOAT_EQ(s.background->getScale(), backgroundScale);
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutTest,
                         ::testing::Values(FrameCase{"four_by_three", {768, 1024}, 1536},
                                           FrameCase{"one_and_a_half", {800, 1200}, 1300},
                                           FrameCase{"one_point_six", {800, 1280}, 1300},
                                           FrameCase{"one_point_seven", {1000, 1700}, 1125},
                                           FrameCase{"sixteen_by_nine", {1080, 1920}, 1125},
                                           FrameCase{"taller_than_2048", {1080, 2400}, 1125}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return info.param.name;
                         });
using SceneColourTest = SceneFixture;

TEST_F(SceneColourTest, EachSceneDrawsOneOfFiveColours) {
    launch();
    const engine::Color3B colours[] = {engine::Color3B::ORANGE, engine::Color3B::BLUE,
                                       engine::Color3B::GREEN, engine::Color3B::RED,
                                       engine::Color3B::YELLOW};
    std::set<int> drawn;
    for (uint32_t seed = 1; drawn.size() < 5 && seed < 40; ++seed) {
        engine::random::seed(seed);
        int expected = engine::random::uniformInt(0, 4);
        engine::random::seed(seed);
        engine::Scene* built = HelloWorld::createScene();
        auto* layer = dynamic_cast<HelloWorld*>(built->getChildren().at(0));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getColor(), colours[expected]) << "seed " << seed;
        drawn.insert(expected);
    }
    EXPECT_EQ(drawn.size(), 5u);
}
}  // namespace
