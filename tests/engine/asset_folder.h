// Test support for engine nodes: a temporary asset folder that FileUtils searches, small
// generated pictures and sounds, fresh engine singletons, and captured log lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine::testing {

class AssetFolder {
public:
    // Makes an empty folder, resets the file, texture, frame and armature registries, points
    // the search path at the folder and starts capturing log lines.
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file below the folder (parent folders are made).
    void write(const std::string& name, const std::string& content) const;
    // Copies a file of the test sources' fixture folder into this folder.
    void copyFixture(const std::string& fixtureFolder, const std::string& name) const;
    // A PNG of one colour.
    void writePng(const std::string& name, int width, int height, Color4B color) const;
    // A mono 16-bit WAV of a sine tone.
    void writeWav(const std::string& name, float seconds) const;

    const std::vector<std::string>& logLines() const { return *lines_; }
    void clearLog() const { lines_->clear(); }

private:
    std::string path_;
    std::vector<std::string>* lines_;
};

}  // namespace engine::testing
