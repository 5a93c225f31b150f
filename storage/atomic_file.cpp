// Temporary file, fsync, rename, folder fsync: the steps that make a file write
// all-or-nothing. Every step goes through the file calls table.
#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "storage/file_calls.h"

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 16;

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A name no other write uses, even one of another process on the same folder.
int openUniqueTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temp = path + kTemporaryMark + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1));
        fd = FS::fileCalls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = FS::fileCalls().write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool failed(const std::string& path, const char* step, const std::string& temp) {
    int error = errno;
    if (!temp.empty()) FS::fileCalls().unlink(temp.c_str());
    engine::log("file %s not written: %s failed: %s", path.c_str(), step, std::strerror(error));
    return false;
}

// Whether `name` (a file name without folder) is one of the temporaries of a file whose name
// starts with `prefix`.
bool isTemporaryFor(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 && name.find(kTemporaryMark, prefix.size()) != name.npos;
}

}  // namespace

bool syncFolderOf(const std::string& path) {
    const FS::FileCalls& calls = FS::fileCalls();
    int fd = calls.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    bool synced = calls.fsync(fd) == 0;
    calls.close(fd);
    return synced;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    const FS::FileCalls& calls = FS::fileCalls();
    std::string temp;
    int fd = openUniqueTemporary(path, temp);
    if (fd < 0) return failed(path, "open", "");
    const char* step = nullptr;
    if (!writeAll(fd, static_cast<const char*>(data), size))
        step = "write";
    else if (calls.fsync(fd) != 0)
        step = "fsync";
    if (step) {
        int error = errno;
        calls.close(fd);
        errno = error;
        return failed(path, step, temp);
    }
    if (calls.close(fd) != 0) return failed(path, "close", temp);
    if (calls.rename(temp.c_str(), path.c_str()) != 0) return failed(path, "rename", temp);
    // The new content is in place; a folder that cannot be flushed only loses durability.
    syncFolderOf(path);
    return true;
}

void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::string prefix = fs::path(path).filename().string();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error)) {
        std::string name = entry.path().filename().string();
        if (isTemporaryFor(name, prefix)) FS::fileCalls().unlink(entry.path().c_str());
    }
}
