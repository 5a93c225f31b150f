// Parsing of `.ExportJson` armature files.
#include "engine/nodes/armature_data.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the parser only; parseArmatureData turns it into an error text.
struct Malformed {
    std::string reason;
};

const json& arrayAt(const json& object, const char* key) {
    static const json empty = json::array();
    auto found = object.find(key);
    if (found == object.end()) return empty;
    if (!found->is_array()) throw Malformed{std::string("'") + key + "' is not an array"};
    return *found;
}

const json& objectItem(const json& item, const char* what) {
    if (!item.is_object()) throw Malformed{std::string(what) + " is not an object"};
    return item;
}

// Limits on what a file may ask for: far beyond any real armature, near enough that sums and
// products of them stay finite and fit an int.
constexpr double kMostFrames = 1e6;     // frame numbers and counts: hours of animation
constexpr double kMostPlacement = 1e6;  // coordinates, scales, rotations and anchors
constexpr double kMostZ = 1e6;
constexpr double kMostFrameRate = 1000;
constexpr size_t kMostBoneDepth = 128;

// A number of the file, or the fallback when it is left out. Read as a real, because the
// JSON library's cast of a huge one to int or float would be undefined, and refused outside
// [low, high].
double number(const json& object, const char* key, double fallback, double low, double high) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) throw Malformed{std::string("'") + key + "' is not a number"};
    double value = found->get<double>();
    if (!(value >= low && value <= high))
        throw Malformed{std::string("'") + key + "' out of range"};
    return value;
}

float placement(const json& object, const char* key, float fallback) {
    return float(number(object, key, fallback, -kMostPlacement, kMostPlacement));
}

int frameValue(const json& object, const char* key, int fallback) {
    return int(number(object, key, fallback, 0, kMostFrames));
}

// x, y, scaleX, scaleY and rotation of a bone's rest pose or of a key frame; values left
// out keep what `into` holds.
template <class Placed>
void readPlacement(const json& object, Placed& into) {
    into.x = placement(object, "x", into.x);
    into.y = placement(object, "y", into.y);
    into.scaleX = placement(object, "scaleX", into.scaleX);
    into.scaleY = placement(object, "scaleY", into.scaleY);
    into.rotation = placement(object, "rotation", into.rotation);
}

BoneData parseBone(const json& item) {
    const json& bone = objectItem(item, "a bone");
    BoneData data;
    data.name = bone.value("name", std::string());
    if (data.name.empty()) throw Malformed{"a bone has no name"};
    data.frame = bone.value("frame", std::string());
    data.z = int(number(bone, "z", 0, -kMostZ, kMostZ));
    readPlacement(bone, data);
    data.anchorX = placement(bone, "anchorX", 0.5f);
    data.anchorY = placement(bone, "anchorY", 0.5f);
    return data;
}

BoneKey parseKey(const json& item) {
    const json& key = objectItem(item, "a key frame");
    BoneKey data;
    data.frame = frameValue(key, "frame", 0);
    readPlacement(key, data);
    data.opacity =
        float(std::clamp(number(key, "opacity", 255, -kMostPlacement, kMostPlacement), 0.0, 255.0));
    data.tween = key.value("tween", false);
    return data;
}

// Resolves parent names and orders the bones parents first; rejects unknown parents, repeated
// names, cycles and absurd depths. Walks up each chain with a list of its own, since a file
// may list a chain of any length children first.
void linkBones(const json& bones, ArmatureData& data) {
    std::map<std::string, int> byName;
    for (size_t i = 0; i < data.bones.size(); ++i)
        if (!byName.emplace(data.bones[i].name, static_cast<int>(i)).second)
            throw Malformed{"bone '" + data.bones[i].name + "' appears twice"};
    for (size_t i = 0; i < data.bones.size(); ++i) {
        std::string parent = bones[i].value("parent", std::string());
        if (parent.empty()) continue;
        auto found = byName.find(parent);
        if (found == byName.end()) throw Malformed{"unknown parent bone '" + parent + "'"};
        data.bones[i].parent = found->second;
    }
    constexpr size_t kNew = 0, kOnChain = size_t(-1);  // else: placed, at that depth
    std::vector<size_t> depth(data.bones.size(), kNew);
    std::vector<int> chain;  // the unplaced bones from one bone up, child first
    for (size_t i = 0; i < data.bones.size(); ++i) {
        int bone = static_cast<int>(i);
        for (; bone >= 0 && depth[bone] == kNew; bone = data.bones[bone].parent) {
            depth[bone] = kOnChain;
            chain.push_back(bone);
        }
        if (bone >= 0 && depth[bone] == kOnChain)
            throw Malformed{"bone '" + data.bones[bone].name + "' is its own ancestor"};
        size_t above = bone >= 0 ? depth[bone] : 0;
        for (; !chain.empty(); chain.pop_back()) {
            if (++above > kMostBoneDepth)
                throw Malformed{"bones nested more than " + std::to_string(kMostBoneDepth) +
                                " deep"};
            depth[chain.back()] = above;
            data.parentsFirst.push_back(chain.back());
        }
    }
}

MovementData parseMovement(const json& item, const ArmatureData& data) {
    const json& movement = objectItem(item, "an animation");
    MovementData result;
    result.name = movement.value("name", std::string());
    result.loop = movement.value("loop", false);
    result.boneKeys.resize(data.bones.size());
    int lastFrame = 0;
    auto found = movement.find("bones");
    if (found != movement.end()) {
        for (auto& [boneName, keys] : objectItem(*found, "an animation's bones").items()) {
            int bone = data.boneIndex(boneName);
            if (bone < 0) throw Malformed{"animation of unknown bone '" + boneName + "'"};
            if (!keys.is_array()) throw Malformed{"keys of bone '" + boneName + "'"};
            for (const json& key : keys)
                result.boneKeys[bone].push_back(parseKey(key));
            auto& list = result.boneKeys[bone];
            std::stable_sort(list.begin(), list.end(),
                             [](const BoneKey& a, const BoneKey& b) { return a.frame < b.frame; });
            if (!list.empty()) lastFrame = std::max(lastFrame, list.back().frame);
        }
    }
    for (const json& entry : arrayAt(movement, "events")) {
        const json& event = objectItem(entry, "an event");
        FrameEventData parsed{frameValue(event, "frame", 0), event.value("name", std::string()),
                              event.value("bone", std::string())};
        lastFrame = std::max(lastFrame, parsed.frame);
        result.events.push_back(std::move(parsed));
    }
    std::stable_sort(
        result.events.begin(), result.events.end(),
        [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    result.duration = std::max(1, frameValue(movement, "duration", lastFrame + 1));
    return result;
}

}  // namespace

std::vector<int> ArmatureData::drawOrder() const {
    std::vector<int> order(bones.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return bones[a].z < bones[b].z; });
    return order;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

std::optional<ArmatureData> parseArmatureData(const std::string& text, const std::string& name,
                                              std::string& error) {
    try {
        json root = json::parse(text);
        if (!root.is_object()) throw Malformed{"the top level is not an object"};
        ArmatureData data;
        data.name = name;
        data.frameRate = float(number(root, "frameRate", 24, 0, kMostFrameRate));
        if (!(data.frameRate > 0)) throw Malformed{"frameRate is not positive"};
        for (const json& atlas : arrayAt(root, "atlases"))
            data.atlases.push_back(atlas.get<std::string>());
        const json& bones = arrayAt(root, "bones");
        for (const json& bone : bones)
            data.bones.push_back(parseBone(bone));
        linkBones(bones, data);
        for (const json& movement : arrayAt(root, "animations"))
            data.movements.push_back(parseMovement(movement, data));
        return data;
    } catch (const Malformed& malformed) {
        error = malformed.reason;
    } catch (const json::exception& exception) {
        error = exception.what();
    }
    return std::nullopt;
}

}  // namespace engine
