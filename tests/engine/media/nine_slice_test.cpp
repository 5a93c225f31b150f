// Nine-slice sprites: preferred size, how the parts stretch, and a missing frame.
#include <gtest/gtest.h>

#include "engine/media/scale9_sprite.h"
#include "media_test_support.h"

namespace engine {
namespace {

class NineSlice : public testing::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    }

    std::vector<testing::RecordingRenderer::Quad> drawn(Scale9Sprite* sprite) {
        testing::RecordingRenderer renderer;
        sprite->draw(renderer, AffineTransform::identity());
        return renderer.quads;
    }
};

Rect unionOf(const std::vector<testing::RecordingRenderer::Quad>& quads) {
    Rect all = quads.front().quad.destination;
    for (const auto& q : quads) {
        const Rect& r = q.quad.destination;
        float minX = std::min(all.getMinX(), r.getMinX()),
              minY = std::min(all.getMinY(), r.getMinY());
        float maxX = std::max(all.getMaxX(), r.getMaxX()),
              maxY = std::max(all.getMaxY(), r.getMaxY());
        all = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return all;
}

TEST_F(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
    // panel.png is 48x48 at (2, 70) in the texture, with a 12-pixel frame.
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(12, 12, 24, 24));
    EXPECT_EQ(panel->getContentSize(), Size(48, 48));
    EXPECT_EQ(panel->getOriginalSize(), Size(48, 48));
    panel->setPreferredSize(Size(200, 100));
    EXPECT_EQ(panel->getContentSize(), Size(200, 100));
    EXPECT_EQ(panel->getPreferredSize(), Size(200, 100));

    auto quads = drawn(panel);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(unionOf(quads), Rect(0, 0, 200, 100));
    // First the top row, left to right: the top-left corner is the picture's top-left.
    EXPECT_EQ(quads[0].quad.destination, Rect(0, 88, 12, 12));
    EXPECT_EQ(quads[0].quad.source, Rect(2, 70, 12, 12));
    EXPECT_EQ(quads[4].quad.destination, Rect(12, 12, 176, 76));  // the centre
    EXPECT_EQ(quads[4].quad.source, Rect(14, 82, 24, 24));
    EXPECT_EQ(quads[8].quad.destination, Rect(188, 0, 12, 12));
}

TEST_F(NineSlice, PartsFollowTheCapInsets) {
    struct Case {
        Rect insets;
        Size preferred;
        size_t quads;
        Rect topLeft;  // destination of the first part drawn
    };
    const Case cases[] = {
        // Caps wider than the box shrink in proportion; the centre vanishes.
        {Rect(12, 12, 24, 24), Size(12, 100), 6, Rect(0, 88, 6, 12)},
        // No top cap, as a tab stretched sideways: the top row is empty.
        {Rect(12, 0, 1, 1), Size(100, 48), 6, Rect(0, 47, 12, 1)},
        // No insets given: thirds.
        {Rect(), Size(96, 96), 9, Rect(0, 80, 16, 16)},
    };
    for (const Case& c : cases) {
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("panel.png", c.insets);
        panel->setPreferredSize(c.preferred);
        auto quads = drawn(panel);
        ASSERT_EQ(quads.size(), c.quads) << c.insets.origin.x << "," << c.insets.origin.y;
        EXPECT_EQ(quads[0].quad.destination, c.topLeft);
        EXPECT_EQ(unionOf(quads), Rect(Vec2(), c.preferred));
    }
}

TEST_F(NineSlice, MissingFrameIsEmptyWithOneLogLine) {
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrameName("slice_shop.png", Rect(53, 38, 1, 1));
    EXPECT_EQ(panel->getContentSize(), Size());
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(linesMentioning("slice_shop.png"), 1);
    panel->setPreferredSize(Size(300, 300));
    EXPECT_TRUE(drawn(panel).empty());
}

}  // namespace
}  // namespace engine
