// SpriteFrameCache: atlas loading and frames by name.
#include "engine/media/sprite_frame_cache.h"

#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/media/texture_cache.h"
#include "engine/plist/plist_parser.h"

namespace engine {

namespace {

// The texture named in the atlas's metadata, beside the plist.
std::string textureFileFor(const std::string& plist, const PlistValue& root) {
    std::string folder;
    size_t slash = plist.find_last_of('/');
    // The slash stays in the folder, so names can be appended directly; a plist without a slash
    // gives an empty folder.
    if (slash != std::string::npos) folder = plist.substr(0, slash + 1);
    std::string named = root["metadata"]["textureFileName"].asString();
    if (!named.empty()) return folder + named;
    std::string base = plist.substr(folder.size());
    // Only the last extension is replaced: "ui/menu.plist" gives "ui/menu.png". Cutting the folder
    // off first keeps a dot in a folder name from being taken for the extension, and a name
    // without a dot is kept whole.
    return folder + base.substr(0, base.find_last_of('.')) + ".png";
}

// Null for an entry without a usable rectangle.
SpriteFrame* frameFrom(Texture2D* texture, const PlistValue& entry) {
    // The negative default size marks an entry without a readable rectangle; a rectangle of zero
    // size still passes.
    Rect rect = entry["frame"].asRect(Rect(0, 0, -1, -1));
    if (rect.size.width < 0 || rect.size.height < 0) return nullptr;
    bool rotated = entry["rotated"].asBool(false);
    Size stored = rect.size;
    // Stands in for a missing "sourceSize", treating the picture as untrimmed. The sides swap for
    // a turned entry because the original size is upright while the rectangle is as stored.
    Size upright = rotated ? Size(stored.height, stored.width) : stored;
    return SpriteFrame::create(texture, rect, rotated, entry["offset"].asPoint(),
                               entry["sourceSize"].asSize(upright));
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return lazyInstance<SpriteFrameCache>();
}

void SpriteFrameCache::resetInstance() {
    instanceSlot<SpriteFrameCache>().reset();
}

// Property list, "frames" dictionary and texture are all checked before the first frame is added,
// so a false result leaves the frames and the list of loaded files as they were.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::optional<PlistValue> root = loadPlistFile(plist);
    if (!root) return false;  // logged by the loader
    const PlistValue& frames = (*root)["frames"];
    if (!frames.isDict()) {
        log("atlas %s: no \"frames\" dictionary", plist.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileFor(plist, *root));
    if (!texture) return false;  // logged by the texture cache
    for (const PlistValue::Entry& entry : frames.entries()) {
        SpriteFrame* frame = frameFrom(texture, entry.second);
        if (!frame) {
            log("atlas %s: frame %s has no rectangle", plist.c_str(), entry.first.c_str());
            // One bad entry is skipped; the rest of the atlas still loads and counts as loaded.
            continue;
        }
        addSpriteFrame(frame, entry.first);
    }
    // The path is kept exactly as given, so isSpriteFramesWithFileLoaded needs the same spelling.
    // This method does not consult the set itself: a second call reads the atlas again and
    // replaces its frames.
    loadedFiles_.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored and does not displace an existing entry of that name.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both are cleared together; otherwise an atlas would still be reported as loaded after its
    // frames had gone.
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
