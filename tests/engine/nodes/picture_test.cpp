// The picture test: a particle burst frozen at a fixed time, a posed armature and a scrolled
// table view clipped to its box, drawn offscreen by the SDL renderer and compared with the
// committed reference picture. TINDRA_UPDATE_PICTURES=1 rewrites the reference.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/table_view.h"
#include "engine/sdl/sdl_renderer.h"
#include "node_test.h"
#include "tests/support/picture_compare.h"

namespace engine {
namespace {

// A cell filled with one colour.
TableViewCell* colouredCell(Color4B color, Size size) {
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(LayerColor::create(color, size.width - 10, size.height - 10));
    return cell;
}

class Swatches : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return {200, 300}; }
    TableViewCell* tableCellAtIndex(TableView*, int idx) override {
        static const Color4B colours[] = {Color4B::RED,    Color4B::GREEN,   Color4B::BLUE,
                                          Color4B::YELLOW, Color4B::MAGENTA, Color4B::ORANGE};
        return colouredCell(colours[idx % 6], {200, 300});
    }
    int numberOfCellsInTableView(TableView*) override { return 6; }
};

class PictureTest : public NodeTest {};

TEST_F(PictureTest, BurstArmatureAndClippedTableMatchTheReference) {
    useEggAtlas();
    useFixture("egg.ExportJson");
    useFixture("burst.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/egg_parts.plist");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("egg.ExportJson");

    scene->addChild(LayerColor::create(Color4B(30, 40, 90, 255)));
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    burst->setPosition(560, 1100);
    burst->setScale(3);
    scene->addChild(burst);
    Armature* egg = Armature::create("egg");
    egg->setPosition(300, 1600);
    egg->setScale(4);
    egg->setColor(Color3B{255, 220, 120});
    egg->getAnimation()->playWithIndex(0);
    scene->addChild(egg);
    Swatches swatches;
    TableView* table = TableView::create(&swatches, {420, 500});
    table->setPosition(600, 150);
    scene->addChild(table);
    table->reloadData();
    table->setScrollOffset(150);

    driver.runSeconds(0.25f);  // the burst is at full size, the egg at frame 6
    auto renderer = SdlRenderer::createOffscreen(282, 512);
    ASSERT_NE(renderer, nullptr);
    std::string shot = assets.path() + "shot.png";
    renderer->requestScreenshot(shot);
    driver.director().setRenderer(renderer.get());
    driver.runFrames(1);
    driver.director().setRenderer(nullptr);
    ASSERT_TRUE(renderer->screenshotWritten());

    std::string reference = std::string(TINDRA_NODE_FIXTURES) + "/reference/nodes_picture.png";
    testing_support::updateReferenceIfAsked(shot, reference);
    testing_support::PictureDifference difference =
        testing_support::comparePictures(shot, reference);
    ASSERT_TRUE(difference.sameSize) << reference;
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005);
}

}  // namespace
}  // namespace engine
