// Temporary file, fsync, rename: the steps that make a file write all-or-nothing.
#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace {

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened only loses that guarantee.
void syncFolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool failed(const std::string& path, const char* step, const std::string& temp) {
    int error = errno;
    ::unlink(temp.c_str());
    engine::log("file %s not written: %s failed: %s", path.c_str(), step, std::strerror(error));
    return false;
}

}  // namespace

std::string atomicTempPath(const std::string& path) {
    return path + ".tmp";
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string temp = atomicTempPath(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(path, "open", temp);
    if (!writeAll(fd, static_cast<const char*>(data), size) || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return failed(path, "write", temp);
    }
    if (::close(fd) != 0) return failed(path, "close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failed(path, "rename", temp);
    syncFolderOf(path);
    return true;
}
