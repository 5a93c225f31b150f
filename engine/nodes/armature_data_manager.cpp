// ArmatureDataManager: reading and keeping armature files.
#include "engine/nodes/armature_data_manager.h"

#include "engine/core/file_utils.h"
#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/media/sprite_frame_cache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    return lazyInstance<ArmatureDataManager>();
}

void ArmatureDataManager::resetInstance() {
    instanceSlot<ArmatureDataManager>().reset();
}

std::string ArmatureDataManager::armatureNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (!files_.insert(path).second) return;
    std::string name = armatureNameOf(path);
    auto data = std::make_unique<ArmatureData>();
    data->name = name;
    // getStringFromFile logs a file it cannot read.
    if (std::optional<std::string> text = FileUtils::getInstance()->getStringFromFile(path)) {
        std::string error;
        if (std::optional<ArmatureData> parsed = parseArmatureData(*text, name, error))
            *data = std::move(*parsed);
        else
            log("armature: '%s' is malformed: %s", path.c_str(), error.c_str());
    }
    for (const std::string& atlas : data->atlases)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    armatures_[name] = std::move(data);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second;
}

void ArmatureDataManager::removeArmatureData(const std::string& name) {
    armatures_.erase(name);
    for (auto it = files_.begin(); it != files_.end();)
        it = armatureNameOf(*it) == name ? files_.erase(it) : std::next(it);
}

}  // namespace engine
