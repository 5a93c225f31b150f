// Atlases, textures and sprites: frames and sizes from real files, and bad input.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/media/image_header.h"
#include "engine/media/sprite.h"
#include "media_test_support.h"

namespace engine {
namespace {

class Atlas : public testing::MediaTest {};

TEST_F(Atlas, LoadsFramesWithTheirPlaceInTheTexture) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 4u);

    SpriteFrame* square = cache->getSpriteFrameByName("square.png");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->getRect(), Rect(2, 2, 32, 32));
    EXPECT_FALSE(square->isRotated());
    EXPECT_EQ(square->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(square->getTexture()->getContentSize(), Size(128, 128));

    // Stored turned: the rectangle in the texture is 24 wide, the picture 40 wide.
    SpriteFrame* arrow = cache->getSpriteFrameByName("arrow.png");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->isRotated());
    EXPECT_EQ(arrow->getTrimmedSize(), Size(40, 24));
    EXPECT_EQ(arrow->getOriginalSize(), Size(48, 32));
    EXPECT_EQ(arrow->getOffset(), Vec2(2, -1));
    // Centred in 48x32, then moved by the offset.
    EXPECT_EQ(arrow->getTrimmedRectInNode(), Rect(6, 3, 40, 24));

    // Defaults: not rotated, no offset, the source size is the frame's size.
    SpriteFrame* panel = cache->getSpriteFrameByName("panel.png");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isRotated());
    EXPECT_EQ(panel->getOffset(), Vec2());
    EXPECT_EQ(panel->getOriginalSize(), Size(48, 48));
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(Atlas, TurnedFramesMapPartsOfThePictureBackIntoTheTexture) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    SpriteFrame* arrow = SpriteFrameCache::getInstance()->getSpriteFrameByName("arrow.png");
    ASSERT_TRUE(arrow);
    // The picture's top-left 10x4 corner lies along the right edge of the stored region.
    TexturedQuad quad = arrow->quadForPart(Rect(0, 0, 10, 4), Rect(0, 0, 10, 4));
    EXPECT_TRUE(quad.sourceRotated);
    EXPECT_EQ(quad.source, Rect(40 + 24 - 4, 2, 4, 10));
    TexturedQuad whole = arrow->quadForPart(Rect(0, 0, 40, 24), Rect());
    EXPECT_EQ(whole.source, arrow->getRect());
}

TEST_F(Atlas, LaterAtlasReplacesFramesOfTheSameName) {
    writeTemp("second.plist", R"(<plist><dict><key>frames</key><dict>
        <key>square.png</key><dict><key>frame</key><string>{{0,0},{10,12}}</string></dict>
      </dict><key>metadata</key><dict><key>textureFileName</key><string>bg.png</string></dict>
    </dict></plist>)");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("second.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("square.png")->getOriginalSize(), Size(10, 12));
    EXPECT_EQ(cache->getSpriteFrameByName("square.png")->getTexture()->getContentSize(),
              Size(64, 64));
}

TEST_F(Atlas, BadAtlasesLogOneLineNamingTheFileAndAddNoFrames) {
    struct Case {
        const char* file;
        const char* content;  // null: the file does not exist
        const char* named;    // what the log line names
    };
    const Case cases[] = {
        {"absent.plist", nullptr, "absent.plist"},
        {"garbage.plist", "<plist><dict><key>frames</key>", "garbage.plist"},
        {"noframes.plist", "<plist><dict><key>x</key><true/></dict></plist>", "noframes.plist"},
        {"notexture.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
         "<key>textureFileName</key><string>nowhere.png</string></dict></dict></plist>",
         "nowhere.png"},
    };
    for (const Case& c : cases) {
        if (c.content) writeTemp(c.file, c.content);
        logLines_.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_EQ(logLines_.size(), 1u) << c.file;
        EXPECT_EQ(linesMentioning(c.named), 1) << c.file;
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(Atlas, SpriteFromAFrameTakesItsOriginalSize) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("arrow.png");
    EXPECT_EQ(sprite->getContentSize(), Size(48, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setSpriteFrame("square.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
}

TEST_F(Atlas, SpriteFromAMissingFrameIsEmptyWithOneLogLine) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(logLines_.size(), 1u);
    EXPECT_EQ(linesMentioning("nothing.png"), 1);
    testing::RecordingRenderer renderer;
    sprite->draw(renderer, AffineTransform::identity());
    EXPECT_TRUE(renderer.quads.empty());
}

TEST_F(Atlas, SpriteFromAnImageFileHasThePictureSize) {
    Sprite* sprite = Sprite::create("bg.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_EQ(TextureCache::getInstance()->addImage("bg.png"), sprite->getTexture());

    Sprite* missing = Sprite::create("missing.png");
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_EQ(linesMentioning("missing.png"), 1);

    writeTemp("fake.png", "this is not a picture");
    EXPECT_EQ(Sprite::create("fake.png")->getContentSize(), Size());
    EXPECT_EQ(linesMentioning("fake.png"), 1);
}

TEST_F(Atlas, ImageHeadersGiveSizesWithoutDecoding) {
    // A JPEG written by SDL_image, and the PNG fixtures.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(surface);
    std::string jpeg = (temp_ / "photo.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 80), 0);
    SDL_FreeSurface(surface);
    auto size = readImageSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 37);
    EXPECT_EQ(size->height, 21);

    auto png = readImageSize(std::string(MEDIA_FIXTURES) + "/atlas.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 128);
    EXPECT_FALSE(readImageSize(writeTemp("short.png", "\x89PNG")));
    EXPECT_FALSE(readImageSize((temp_ / "none.png").string()));
}

TEST_F(Atlas, FlippedSpriteMirrorsItsTrimmedPicture) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("arrow.png");
    testing::RecordingRenderer renderer;
    sprite->draw(renderer, AffineTransform::identity());
    sprite->setFlippedX(true);
    sprite->setOpacity(128);
    sprite->visit(renderer, AffineTransform::identity(), 255);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].quad.destination, Rect(6, 3, 40, 24));
    EXPECT_FALSE(renderer.quads[0].quad.flippedX);
    EXPECT_EQ(renderer.quads[1].quad.destination, Rect(2, 3, 40, 24));
    EXPECT_TRUE(renderer.quads[1].quad.flippedX);
    EXPECT_EQ(renderer.quads[1].quad.color.a, 128);
}

}  // namespace
}  // namespace engine
