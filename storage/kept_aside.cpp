// Numbered names beside a file, the cap on how many are kept, and the move or copy itself.
#include "storage/kept_aside.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "storage/atomic_file.h"
#include "storage/file_calls.h"

namespace FS {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAsideMark = ".bad";

// Kept files by number: "<name>.bad" is 0, "<name>.bad.<n>" is n.
std::map<unsigned long, std::string> numberedAside(const std::string& file) {
    fs::path path(file);
    std::string folder = path.parent_path().string();
    std::string mark = path.filename().string() + kAsideMark;
    std::map<unsigned long, std::string> kept;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? "." : folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.rfind(mark, 0) != 0) continue;
        std::string rest = name.substr(mark.size());
        if (rest.empty()) {
            kept.emplace(0, it->path().string());
        } else if (rest.size() > 1 && rest.size() < 12 && rest[0] == '.' &&
                   rest.find_first_not_of("0123456789", 1) == std::string::npos) {
            kept.emplace(std::stoul(rest.substr(1)), it->path().string());
        }
    }
    return kept;
}

// Makes room for one more under the cap, oldest first, and names it. Dropping before adding
// means a crash in between never leaves more than the cap.
std::string makeRoom(const std::string& file) {
    std::map<unsigned long, std::string> kept = numberedAside(file);
    unsigned long next = kept.empty() ? 1 : std::max(1ul, kept.rbegin()->first + 1);
    for (auto it = kept.begin(); kept.size() >= kMostKeptAside; it = kept.erase(it)) {
        if (fileCalls().unlink(it->second.c_str()) != 0) break;
        engine::log("%s removed: at most %zu files are kept aside", it->second.c_str(),
                    kMostKeptAside);
    }
    return file + kAsideMark + "." + std::to_string(next);
}

}  // namespace

std::string moveAside(const std::string& file) {
    std::string aside = makeRoom(file);
    if (fileCalls().rename(file.c_str(), aside.c_str()) != 0) {
        engine::log("%s could not be kept aside as %s: %s", file.c_str(), aside.c_str(),
                    std::strerror(errno));
        return "";
    }
    syncFolderOf(file);
    return aside;
}

std::string copyAside(const std::string& file, const std::string& bytes) {
    std::string aside = makeRoom(file);
    return writeFileAtomically(aside, bytes.data(), bytes.size()) ? aside : "";
}

std::vector<std::string> keptAside(const std::string& file) {
    std::vector<std::string> names;
    for (auto& [number, name] : numberedAside(file))
        names.push_back(name);
    return names;
}

}  // namespace FS
