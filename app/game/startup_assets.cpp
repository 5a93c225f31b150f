// The start-up files, named from the game's own tables, looked up without loading them.
#include "app/game/startup_assets.h"

#include <vector>

#include "engine/core/file_utils.h"
#include "scene/scene_style.h"
#include "scene/static_tables.h"

namespace {

std::vector<std::string> startupAssets() {
    std::vector<std::string> files;
    for (const char* atlas : kAtlases) {
        std::string plist = atlas;
        files.push_back(plist);
        files.push_back(plist.substr(0, plist.rfind('.')) + ".png");
    }
    files.insert(files.end(), {"background.png", "texts.xml", kFont, "fonts/ScienceFair.ttf"});
    for (const char* egg : animations)
        files.push_back(std::string("animations/") + egg + ".ExportJson");
    return files;
}

}  // namespace

std::string firstMissingStartupAsset() {
    const engine::FileUtils& files = *engine::FileUtils::getInstance();
    for (const std::string& file : startupAssets())
        if (files.findFullPath(file).empty()) return file;
    return "";
}
