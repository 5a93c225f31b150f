// The picture test: a particle burst frozen at a fixed time, a posed armature and a scrolled
// table view clipped to its box, drawn offscreen by the SDL renderer and compared with the
// committed reference picture. TINDRA_UPDATE_PICTURES=1 rewrites the reference.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/table_view.h"
#include "engine/sdl/sdl_renderer.h"
#include "node_test.h"

namespace engine {
namespace {

struct PictureDifference {
    bool sameSize = false;
    double meanChannelDifference = 0;   // 0 … 255
    double shareOfDifferentPixels = 0;  // pixels with a channel off by more than 32
};

PictureDifference compare(const std::string& pathA, const std::string& pathB) {
    PictureDifference result;
    SDL_Surface* loadedA = IMG_Load(pathA.c_str());
    SDL_Surface* loadedB = IMG_Load(pathB.c_str());
    SDL_Surface* a =
        loadedA ? SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* b =
        loadedB ? SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    result.sameSize = a && b && a->w == b->w && a->h == b->h;
    if (result.sameSize) {
        long total = 0, different = 0;
        for (int y = 0; y < a->h; ++y) {
            auto* rowA = static_cast<uint8_t*>(a->pixels) + y * a->pitch;
            auto* rowB = static_cast<uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                int worst = 0;
                for (int c = 0; c < 4; ++c) {
                    int d = std::abs(rowA[x + c] - rowB[x + c]);
                    total += d;
                    worst = std::max(worst, d);
                }
                different += worst > 32;
            }
        }
        double pixels = double(a->w) * a->h;
        result.meanChannelDifference = total / (pixels * 4);
        result.shareOfDifferentPixels = different / pixels;
    }
    for (SDL_Surface* s : {loadedA, loadedB, a, b})
        SDL_FreeSurface(s);
    return result;
}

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
    if (const char* update = std::getenv("TINDRA_UPDATE_PICTURES"); update && *update == '1')
        std::filesystem::copy_file(shot, reference,
                                   std::filesystem::copy_options::overwrite_existing);
    PictureDifference difference = compare(shot, reference);
    ASSERT_TRUE(difference.sameSize) << reference;
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.shareOfDifferentPixels, 0.005);
}

}  // namespace
}  // namespace engine
