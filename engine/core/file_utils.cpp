// File utilities: search paths, the writable folder, whole-file reads and atomic writes.
#include "engine/core/file_utils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Taken against the working directory once, so that the writable folder's files are always
// named by full paths: a relative name would be looked up among the asset search paths.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, error);
    if (error) log("FileUtils: cannot resolve %s: %s", path.c_str(), error.message().c_str());
    return withTrailingSlash(error ? path : absolute.lexically_normal().string());
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

template <class Container>
std::optional<Container> readWhole(const std::string& path) {
    std::error_code error;
    bool regular = fs::is_regular_file(path, error);
    uintmax_t size = regular ? fs::file_size(path, error) : 0;
    std::ifstream in(path, std::ios::binary);
    if (!regular || error || !in.is_open()) {
        log("FileUtils: cannot read %s", path.c_str());
        return std::nullopt;
    }
    Container data(size, 0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        log("FileUtils: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return data;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    return lazyInstance<FileUtils>([] { return std::unique_ptr<FileUtils>(new FileUtils()); });
}

void FileUtils::resetInstance() {
    instanceSlot<FileUtils>().reset();
}

FileUtils::FileUtils()
    : searchPaths_{withTrailingSlash(settings::get(settings::kAssetsDir))},
      writablePath_(absoluteFolder(settings::get(settings::kWritableDir))) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths)
        searchPaths_.push_back(withTrailingSlash(path));
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = withTrailingSlash(path);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), folder);
    purgeCachedEntries();
}

std::string FileUtils::findFullPath(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return exists(filename) ? filename : "";
    if (auto it = cache_.find(filename); it != cache_.end()) return it->second;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        if (exists(candidate)) {
            cache_.emplace(filename, candidate);
            return candidate;
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string path = findFullPath(filename);
    if (path.empty() && popupNotify_) {
        log("FileUtils: %s not found", filename.empty() ? "(empty name)" : filename.c_str());
    }
    return path;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !findFullPath(filename).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWhole<std::string>(path);
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(
    const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWhole<std::vector<unsigned char>>(path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    std::string temporary = fullPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            log("FileUtils: cannot write %s", fullPath.c_str());
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, fullPath, error);
    if (error) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), error.message().c_str());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    bool removed = fs::remove(fullPath, error);
    cache_.clear();
    if (!removed) {
        log("FileUtils: cannot remove %s%s%s", fullPath.c_str(), error ? ": " : ": no such file",
            error ? error.message().c_str() : "");
    }
    return removed;
}

std::string FileUtils::getWritablePath() const {
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error) {
        log("FileUtils: cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = absoluteFolder(path);
}

}  // namespace engine
