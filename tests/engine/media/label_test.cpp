// Labels: sizes measured with the real font, wrapping, alignment, effects and bad fonts.
#include <gtest/gtest.h>

#include "engine/media/label.h"
#include "media_test_support.h"

namespace engine {
namespace {

class LabelTest : public testing::MediaTest {
protected:
    Label* make(const std::string& text, float size, Size dimensions = Size()) {
        return Label::createWithTTF(text, MEDIA_TEST_FONT, size, dimensions);
    }
};

TEST_F(LabelTest, SizeFollowsTheFont) {
    Label* small = make("00:00:00:00", 40);
    Label* big = make("00:00:00:00", 80);
    Size s = small->getContentSize(), b = big->getContentSize();
    EXPECT_GT(s.width, 100);  // eleven glyphs of a 40-pixel font
    EXPECT_GT(s.height, 40);
    EXPECT_NEAR(b.width / s.width, 2.0, 0.1);
    EXPECT_NEAR(b.height / s.height, 2.0, 0.1);
    EXPECT_EQ(small->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Label* wider = make("00:00:00:000", 40);
    EXPECT_GT(wider->getContentSize().width, s.width);
    EXPECT_EQ(wider->getContentSize().height, s.height);
}

TEST_F(LabelTest, LinesStackByTheFontsLineHeight) {
    Label* one = make("MORE", 40);
    Label* four = make("MORE\nEGGS\nCOMING\nSOON!", 40);
    EXPECT_EQ(four->getStringNumLines(), 4);
    EXPECT_FLOAT_EQ(four->getContentSize().height,
                    one->getContentSize().height + 3 * four->getLineHeight());
    EXPECT_GT(four->getContentSize().width, one->getContentSize().width);  // "COMING" is widest
}

TEST_F(LabelTest, OutlineGrowsTheBoxByTwiceItsWidth) {
    Label* label = make("SHOP", 60);
    Size plain = label->getContentSize();
    label->enableOutline(Color4B(100, 103, 175, 255), 4);
    EXPECT_EQ(label->getContentSize(), plain + Size(8, 8));
    label->enableShadow(Color4B(0, 0, 0, 160), Size(3, -3));
    EXPECT_EQ(label->getContentSize(), plain + Size(8, 8));  // the shadow adds nothing
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), plain);
    EXPECT_FALSE(label->isShadowEnabled());
}

TEST_F(LabelTest, DimensionsFixTheBoxAndWrapTheText) {
    Label* label = make("play a new game today", 40, Size(200, 300));
    EXPECT_EQ(label->getContentSize(), Size(200, 300));
    EXPECT_GT(label->getStringNumLines(), 1);

    // Width only: the height follows the wrapped lines.
    label->setDimensions(200, 0);
    EXPECT_EQ(label->getContentSize().width, 200);
    int lines = label->getStringNumLines();
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    make("x", 40)->getContentSize().height + (lines - 1) * label->getLineHeight());

    // A word wider than the box keeps a line of its own rather than being cut.
    label->setString("unbreakable");
    label->setDimensions(20, 0);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBox) {
    Label* label = Label::createWithTTF("ab\nabcdef", MEDIA_TEST_FONT, 30, Size(300, 200),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    auto lineOrigins = [&] {
        // The text block reaches the renderer; read it back through a real draw.
        struct Capture : testing::RecordingRenderer {
            std::vector<Vec2> origins;
            void drawText(const AffineTransform&, const TextBlock& text, Color4B,
                          RenderSlot&) override {
                origins.clear();
                for (const TextLine& line : text.lines)
                    origins.push_back(line.origin);
            }
        } capture;
        label->draw(capture, AffineTransform::identity());
        return capture.origins;
    };
    auto topLeft = lineOrigins();
    ASSERT_EQ(topLeft.size(), 2u);
    EXPECT_EQ(topLeft[0], Vec2(0, 0));
    EXPECT_EQ(topLeft[1].x, 0);

    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    auto bottomRight = lineOrigins();
    Size ab = make("ab", 30)->getContentSize(), abcdef = make("abcdef", 30)->getContentSize();
    EXPECT_FLOAT_EQ(bottomRight[0].x, 300 - ab.width);
    EXPECT_FLOAT_EQ(bottomRight[1].x, 300 - abcdef.width);
    EXPECT_FLOAT_EQ(bottomRight[1].y + ab.height, 200);

    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    auto centred = lineOrigins();
    EXPECT_NEAR(centred[0].x, bottomRight[0].x / 2, 1);
    EXPECT_NEAR(centred[0].y, bottomRight[0].y / 2, 1);
}

TEST_F(LabelTest, SetStringRemeasures) {
    Label* label = make("...", 45);
    float dots = label->getContentSize().width;
    label->setString("07:59:59");
    EXPECT_GT(label->getContentSize().width, dots);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(LabelTest, SystemFontFallsBackToTheDefaultFont) {
    Label* named = Label::createWithSystemFont("+60", "Arial", 52);
    EXPECT_GT(named->getContentSize().width, 0);
    EXPECT_FALSE(named->getFontPath().empty());
    // A font file of ours is used when it exists.
    Label* file = Label::createWithSystemFont("+60", MEDIA_TEST_FONT, 52);
    EXPECT_EQ(file->getFontPath(), MEDIA_TEST_FONT);
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(LabelTest, MissingOrBrokenFontGivesAnEmptyLabelAndOneLogLine) {
    Label* missing = Label::createWithTTF("SHOP", "fonts/Nowhere.ttf", 110);
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(linesMentioning("fonts/Nowhere.ttf"), 1);
    missing->setString("still nothing");
    EXPECT_EQ(missing->getContentSize(), Size());

    logLines_.clear();
    std::string broken = writeTemp("broken.ttf", "not a font");
    Label* bad = Label::createWithTTF("SHOP", "broken.ttf", 110);
    Label::createWithTTF("SHOP", "broken.ttf", 50);
    EXPECT_EQ(bad->getContentSize(), Size());
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(linesMentioning("broken.ttf"), 1);
}

}  // namespace
}  // namespace engine
