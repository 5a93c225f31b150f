// Finding a media file through FileUtils.
#include "engine/media/asset_path.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace engine {

std::string findAssetPath(const std::string& filename, const char* what) {
    FileUtils* files = FileUtils::getInstance();
    // Asked first so that the search's own missing-file notice does not add a second line.
    if (filename.empty() || !files->isFileExist(filename)) {
        log("%s %s: file not found", what, filename.c_str());
        return "";
    }
    return files->fullPathForFilename(filename);
}

}  // namespace engine
