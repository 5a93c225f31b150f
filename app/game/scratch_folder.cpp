// Scratch folders under one parent, locked while their owner lives.
//
// A folder is made as "new-XXXXXX", locked (flock on the folder itself, released by the
// kernel when its owner dies however it dies) and only then renamed to "run-XXXXXX", so a
// sweep never sees a live folder unlocked. A "new-" folder older than a minute is one whose
// owner died while making it.
#include "app/game/scratch_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kLivePrefix = "run-";
constexpr const char* kNewPrefix = "new-";
constexpr auto kAbandonedAfter = std::chrono::minutes(1);

// A folder of our own only: made by us, not a link, closed to others.
bool isPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

int openLocked(const std::string& folder, int how) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, how) == 0) return fd;
    close(fd);
    return -1;
}

bool olderThan(const fs::path& path, std::chrono::seconds age) {
    std::error_code error;
    auto written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written > age;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

std::string ScratchFolder::parentFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    std::string temporary = fs::temp_directory_path(error).string();
    std::string name = "tindra-scratch-" + std::to_string(getuid());
    for (std::string base :
         {std::string(runtime ? runtime : ""), std::string("/dev/shm"), temporary}) {
        if (base.empty()) continue;
        std::string parent = base + "/" + name;
        if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) continue;
        if (isPrivateFolder(parent)) return parent + "/";
    }
    return {};
}

int ScratchFolder::removeStale() {
    std::string parent = parentFolder();
    if (parent.empty()) return 0;
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        std::string name = entry.path().filename().string();
        bool stale = false;
        int lock = -1;
        if (startsWith(name, kLivePrefix)) {
            lock = openLocked(entry.path().string(), LOCK_EX | LOCK_NB);
            stale = lock >= 0;
        } else if (startsWith(name, kNewPrefix)) {
            stale = olderThan(entry.path(), kAbandonedAfter);
        }
        std::error_code ignored;
        if (stale && fs::remove_all(entry.path(), ignored) > 0) ++removed;
        if (lock >= 0) close(lock);
    }
    return removed;
}

ScratchFolder::ScratchFolder() {
    removeStale();
    std::string parent = parentFolder();
    if (parent.empty()) {
        engine::log("ScratchFolder: no private folder could be made for headless rounds");
        return;
    }
    for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
        std::string made = parent + kNewPrefix + "XXXXXX";
        if (!mkdtemp(made.data())) break;
        lock_ = openLocked(made, LOCK_EX);
        std::string live = parent + kLivePrefix + made.substr(made.size() - 6);
        if (lock_ >= 0 &&
            renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, live.c_str(), RENAME_NOREPLACE) == 0) {
            path_ = live + "/";
            break;
        }
        if (lock_ >= 0) close(lock_);
        lock_ = -1;
        rmdir(made.c_str());
    }
    if (path_.empty())
        engine::log("ScratchFolder: cannot make a folder under %s: %s", parent.c_str(),
                    std::strerror(errno));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    if (lock_ >= 0) close(lock_);
}
