// SpriteFrameCache: sprite frames by name, loaded from atlas property lists.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/ref.h"
#include "engine/media/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Forgets every frame and loaded atlas (tests call it between cases).
    static void resetInstance();

    // Loads an atlas: every frame of its "frames" dictionary, on the texture named by
    // "metadata"/"textureFileName" beside the plist (else the plist's name with ".png").
    // A later atlas replaces an earlier frame of the same name. A missing or malformed
    // file, or a missing texture: one log line naming the file and no frames; false.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no loaded atlas has the frame (quietly: callers log what they need).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedFiles_;
};

}  // namespace engine
