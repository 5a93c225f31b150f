// Pieces shared by the file functions: paths by document kind, quiet file search and
// reading a document's bytes in their plain form.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/file_utils.h"

namespace FS {

// name + ".xml" for the plain kind, name + ".dat" for the scrambled kind.
std::string documentPath(const char* name);

// Switches the engine's missing-file notice off for its lifetime.
class QuietMissingFiles {
public:
    QuietMissingFiles();
    ~QuietMissingFiles();
    QuietMissingFiles(const QuietMissingFiles&) = delete;
    QuietMissingFiles& operator=(const QuietMissingFiles&) = delete;

private:
    bool wasOn_;
};

// `getFileData`, unscrambled when `scrambled` is set.
unsigned char* readPlainBytes(const std::string& path, bool scrambled, size_t* size);

}  // namespace FS
