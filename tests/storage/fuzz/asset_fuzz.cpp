// Fuzz target for the asset loaders: every input is read both as a property list (then as
// particle settings, and through every reader the atlas and particle loaders use, on every
// value) and as an armature file (then posed at every key frame of every animation).
// A loader may refuse an input; it must never crash, hang or compute anything undefined.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/nodes/armature_data.h"
#include "engine/nodes/armature_pose.h"
#include "engine/nodes/particle_config.h"
#include "engine/plist/plist_parser.h"

namespace {

void readEveryWay(const engine::PlistValue& value) {
    value.asString();
    value.asReal();
    value.asInt();
    value.asBool();
    value.asPoint();
    value.asSize();
    value.asRect();
    value.asColor();
    for (const engine::PlistValue& item : value.items())
        readEveryWay(item);
    for (const engine::PlistValue::Entry& entry : value.entries())
        readEveryWay(entry.second);
}

void poseEveryKey(const engine::ArmatureData& data) {
    data.drawOrder();
    for (const engine::MovementData& movement : data.movements) {
        for (size_t bone = 0; bone < movement.boneKeys.size(); ++bone) {
            for (const engine::BoneKey& key : movement.boneKeys[bone]) {
                for (float frame : {float(key.frame), key.frame + 0.5f}) {
                    engine::BonePose pose = engine::sampleBoneKeys(movement.boneKeys[bone], frame);
                    engine::boneLocalTransform(data.bones[bone], pose);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (std::optional<engine::PlistValue> root = engine::parsePlist(text, error)) {
        readEveryWay(*root);
        engine::particleConfigFromPlist(*root);
    }
    if (std::optional<engine::ArmatureData> armature =
            engine::parseArmatureData(text, "fuzz", error))
        poseEveryKey(*armature);
    return 0;
}
