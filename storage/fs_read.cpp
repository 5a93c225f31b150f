// Reading documents: kinds, paths, existence, whole-file reads and unscrambling.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/file_utils.h"
#include "storage/file_key.h"
#include "storage/fs.h"
#include "storage/fs_internal.h"

bool isXML(const char* path) {
    return !path || !std::strstr(path, "userdata");
}

namespace FS {
namespace {

engine::FileUtils& files() {
    return *engine::FileUtils::getInstance();
}

unsigned char* readWholeFile(const std::string& fullPath, size_t* size) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return nullptr;
    size_t capacity = 1024, used = 0;
    auto* bytes = static_cast<unsigned char*>(std::malloc(capacity + 1));
    while (size_t got = std::fread(bytes + used, 1, capacity - used, file)) {
        used += got;
        if (used == capacity) {
            capacity *= 2;
            bytes = static_cast<unsigned char*>(std::realloc(bytes, capacity + 1));
        }
    }
    bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
        std::free(bytes);
        return nullptr;
    }
    bytes[used] = 0;
    if (size) *size = used;
    return bytes;
}

}  // namespace

QuietMissingFiles::QuietMissingFiles() : wasOn_(files().isPopupNotify()) {
    files().setPopupNotify(false);
}

QuietMissingFiles::~QuietMissingFiles() {
    files().setPopupNotify(wasOn_);
}

std::string documentPath(const char* name) {
    return std::string(name) + (isXML(name) ? ".xml" : ".dat");
}

unsigned char* getFileData(const char* path, size_t* size) {
    if (size) *size = 0;
    if (!path || !*path) return nullptr;
    QuietMissingFiles quiet;
    std::string fullPath = files().fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    return readWholeFile(fullPath, size);
}

bool xmlFileExists(const char* name) {
    if (!name) return false;
    QuietMissingFiles quiet;
    std::string base(name);
    if (files().isFileExist(base + ".dat")) return true;
    return isXML(name) && files().isFileExist(base + ".xml");
}

unsigned char* xorData(unsigned char* bytes, size_t length) {
    if (!bytes) return nullptr;
    const FileKey& key = fileKey();
    for (size_t i = 0; i < length; ++i)
        bytes[i] ^= key[i % kFileKeySize];
    return bytes + length;
}

unsigned char* readPlainBytes(const std::string& path, bool scrambled, size_t* size) {
    size_t length = 0;
    unsigned char* bytes = getFileData(path.c_str(), &length);
    if (bytes && scrambled) xorData(bytes, length);
    if (size) *size = length;
    return bytes;
}

std::optional<std::string> fileBytes(const std::string& path) {
    size_t size = 0;
    unsigned char* bytes = getFileData(path.c_str(), &size);
    if (!bytes) return std::nullopt;
    std::string text(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return text;
}

xtree* _parseXmlFile(const char* name) {
    if (!name) return nullptr;
    size_t size = 0;
    unsigned char* bytes = readPlainBytes(documentPath(name), !isXML(name), &size);
    if (!bytes) return nullptr;
    return xtree_create_with_buf(reinterpret_cast<char*>(bytes), size, nullptr);
}

xtree* parseXmlFile(const char* name) {
    if (xtree* tree = _parseXmlFile(name)) return tree;
    return _parseXmlFile(name);
}

unsigned char* getXmlFileAsText(const char* name, size_t* size) {
    if (size) *size = 0;
    if (!name) return nullptr;
    return readPlainBytes(documentPath(name), !isXML(name), size);
}

}  // namespace FS
