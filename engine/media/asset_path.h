// Finding a media file through FileUtils with exactly one log line when it is missing.
#pragma once

#include <string>

namespace engine {

// The full path of `filename`, or empty after logging "<what> <filename>: file not found".
std::string findAssetPath(const std::string& filename, const char* what);

}  // namespace engine
