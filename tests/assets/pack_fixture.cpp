// AssetPack fixture.
#include "tests/assets/pack_fixture.h"

#include "engine/core/file_utils.h"
#include "engine/core/ref.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/armature_data_manager.h"
#include "scene/static_tables.h"

namespace tindra_test {

void AssetPack::SetUp() {
    engine::FileUtils::getInstance()->setSearchPaths({TINDRA_ASSETS_DIR});
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::ArmatureDataManager::resetInstance();
}

void AssetPack::TearDown() {
    engine::AutoreleasePool::current().clear();
    engine::ArmatureDataManager::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::FileUtils::resetInstance();
}

void AssetPack::loadGameAtlases() {
    for (const char* atlas : kAtlases)
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas))
            << atlas;
}

std::string AssetPack::path(const std::string& name) {
    return std::string(TINDRA_ASSETS_DIR) + "/" + name;
}

}  // namespace tindra_test
