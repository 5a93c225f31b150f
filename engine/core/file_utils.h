// File utilities: asset search paths, the writable folder, existence, whole-file reads and
// writes, and the notice logged when a file is missing.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void resetInstance();

    // Relative names are looked up in the search paths, in order. The default search
    // path is the assets folder setting.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of a file, or empty when it exists nowhere (logs the missing-file notice
    // when that is on). Absolute paths are returned unchanged when they exist.
    std::string fullPathForFilename(const std::string& filename) const;
    // The same without the notice, for callers that report a missing file in their own words.
    std::string findFullPath(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole-file reads; nullopt (and one log line naming the file) when it cannot be read.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // The writable folder as a full path (a relative one is taken from the working directory
    // when it is set); always ends with '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // The notice logged for a file that exists nowhere; on by default.
    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    // Forgets the cached results of the file search.
    void purgeCachedEntries() { cache_.clear(); }

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace engine
