// Finding a media file through FileUtils.
#include "engine/media/asset_path.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace engine {

std::string findAssetPath(const std::string& filename, const char* what) {
    std::string path = FileUtils::getInstance()->findFullPath(filename);
    if (path.empty()) log("%s %s: file not found", what, filename.c_str());
    return path;
}

}  // namespace engine
