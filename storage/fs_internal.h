// Pieces shared by the file functions: paths by document kind, quiet file search and
// reading a document's bytes in their plain form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/file_utils.h"
#include "storage/xtree.h"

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
// `getFileData` as a string: the file's bytes as they are, nothing when it cannot be read.
std::optional<std::string> fileBytes(const std::string& path);

// What reading a document with its repair went through.
struct DecodeReport {
    bool damaged = false;      // the file did not parse as it was
    bool repairWrote = false;  // the repair rewrote it, its original kept aside first
    bool complete = true;      // the tree returned parsed without a fault
};

// `decodeXmlFile`, telling what it found.
xtree* decodeXmlFile(const char* name, DecodeReport& report);

// `fixXml`; true when it rewrote the file.
bool repairFile(const char* fullPath, bool scrambled);

}  // namespace FS
