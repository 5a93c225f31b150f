// Armature output (.ExportJson and its atlas) and posing for previews.
#include "tools/assetgen/armature.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/plist.h"

namespace assetgen {

using Json = nlohmann::ordered_json;

std::vector<BoneKey>& Animation::track(const std::string& bone) {
    for (auto& [name, keys] : tracks)
        if (name == bone) return keys;
    tracks.push_back({bone, {}});
    return tracks.back().second;
}

const BoneArt* ArmatureArt::bone(const std::string& name) const {
    for (const BoneArt& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

namespace {

// Rounds to 1/1000 so that the files read cleanly and never differ by float noise.
double tidy(double v) {
    return std::round(v * 1000) / 1000 + 0.0;
}

Vec2 parentOrigin(const ArmatureArt& art, const BoneArt& b) {
    const BoneArt* p = art.bone(b.parent);
    return p ? p->origin : Vec2{0, 0};
}

Json keyJson(const BoneKey& k, float scale) {
    return {{"frame", k.frame},         {"x", tidy(k.x * scale)},   {"y", tidy(k.y * scale)},
            {"scaleX", tidy(k.scaleX)}, {"scaleY", tidy(k.scaleY)}, {"rotation", tidy(k.rotation)},
            {"opacity", k.opacity},     {"tween", k.tween}};
}

Json animationJson(const Animation& a, float scale) {
    Json bones = Json::object();
    for (const auto& [bone, keys] : a.tracks) {
        Json list = Json::array();
        for (const BoneKey& k : keys)
            list.push_back(keyJson(k, scale));
        bones[bone] = list;
    }
    Json events = Json::array();
    for (const FrameEvent& e : a.events)
        events.push_back({{"frame", e.frame}, {"name", e.name}, {"bone", "body"}});
    return {{"name", a.name},
            {"duration", a.duration},
            {"loop", a.loop},
            {"bones", bones},
            {"events", events}};
}

}  // namespace

bool writeArmature(const ArmatureArt& art, const std::string& root) {
    std::vector<Sprite> sprites;
    Json bones = Json::array();
    for (const BoneArt& b : art.bones) {
        float pixels = art.artScale * b.detail;
        Affine scale = Affine::scale(pixels, pixels);
        Box reach;
        b.draw(Pen(reach, scale));
        Vec2 origin{std::ceil(-reach.min.x), std::ceil(-reach.min.y)};
        Canvas canvas(static_cast<int>(origin.x + reach.max.x) + 1,
                      static_cast<int>(origin.y + reach.max.y) + 1);
        b.draw(Pen(canvas, Affine::translate(origin) * scale));
        int left = 0, top = 0;
        Canvas picture = trimmed(canvas, &left, &top);
        float anchorX = (origin.x - left) / picture.width();
        float anchorY = 1 - (origin.y - top) / picture.height();
        std::string frame = art.name + "/" + b.name + ".png";
        Vec2 rel = b.origin - parentOrigin(art, b);
        bones.push_back({{"name", b.name},
                         {"parent", b.parent},
                         {"frame", frame},
                         {"z", b.z},
                         {"x", tidy(rel.x * art.artScale)},
                         {"y", tidy(-rel.y * art.artScale)},
                         {"scaleX", tidy(1 / b.detail)},
                         {"scaleY", tidy(1 / b.detail)},
                         {"rotation", 0},
                         {"anchorX", tidy(anchorX)},
                         {"anchorY", tidy(anchorY)}});
        sprites.push_back({frame, std::move(picture)});
    }
    Json animations = Json::array();
    for (const Animation& a : art.animations)
        animations.push_back(animationJson(a, art.artScale));
    Json doc = {{"name", art.name},
                {"atlases", {"animations/" + art.name + ".plist"}},
                {"frameRate", 24},
                {"bones", bones},
                {"animations", animations}};
    return writeAtlas(sprites, root, "animations/" + art.name) &&
           writeTextFile(root + "/animations/" + art.name + ".ExportJson", doc.dump(1) + "\n");
}

namespace {

// The key values at `frame`: interpolated after a tweened key, held otherwise.
BoneKey sample(const std::vector<BoneKey>& keys, float frame) {
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return keys.front();
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const BoneKey &a = keys[i], &b = keys[i + 1];
        if (frame >= b.frame) continue;
        if (!a.tween) return a;
        float t = (frame - a.frame) / static_cast<float>(b.frame - a.frame);
        auto lerp = [t](float x, float y) { return x + (y - x) * t; };
        BoneKey k;
        k.x = lerp(a.x, b.x);
        k.y = lerp(a.y, b.y);
        k.scaleX = lerp(a.scaleX, b.scaleX);
        k.scaleY = lerp(a.scaleY, b.scaleY);
        k.rotation = lerp(a.rotation, b.rotation);
        k.opacity = static_cast<int>(std::lround(lerp(a.opacity, b.opacity)));
        return k;
    }
    return keys.back();
}

Affine boneWorld(const ArmatureArt& art, const BoneArt& b, const Animation* anim, float frame) {
    BoneKey k;
    if (anim)
        for (const auto& [name, keys] : anim->tracks)
            if (name == b.name) k = sample(keys, frame);
    const BoneArt* parent = art.bone(b.parent);
    Affine up = parent ? boneWorld(art, *parent, anim, frame) : Affine{};
    Vec2 at = b.origin - parentOrigin(art, b) + Vec2{k.x, -k.y};
    return up * Affine::translate(at) * Affine::rotate(k.rotation) *
           Affine::scale(k.scaleX, k.scaleY);
}

int boneOpacity(const BoneArt& b, const Animation* anim, float frame) {
    if (anim)
        for (const auto& [name, keys] : anim->tracks)
            if (name == b.name && !keys.empty()) return sample(keys, frame).opacity;
    return b.restOpacity;
}

}  // namespace

void drawPose(const ArmatureArt& art, int index, float frame, const Pen& pen) {
    const Animation* anim = index >= 0 ? &art.animations.at(index) : nullptr;
    std::vector<const BoneArt*> order;
    for (const BoneArt& b : art.bones)
        order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const BoneArt* a, const BoneArt* b) { return a->z < b->z; });
    for (const BoneArt* b : order) {
        int opacity = boneOpacity(*b, anim, frame);
        if (opacity <= 0) continue;
        Affine world = boneWorld(art, *b, anim, frame);
        b->draw(pen.within(world).faded(opacity / 255.0f));
    }
}

}  // namespace assetgen
