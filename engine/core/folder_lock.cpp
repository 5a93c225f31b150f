// The folder lock: an advisory flock on a file in the folder, holding the holder's process id.
#include "engine/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string holderOf(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    size_t digits = 0;
    while (got > 0 && digits < size_t(got) && text[digits] >= '0' && text[digits] <= '9')
        digits++;
    if (digits == 0) return "another process holds it";
    return "process " + std::string(text, digits) + " holds it";
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        problem_ = errno == EWOULDBLOCK ? holderOf(fd) : path + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    // The holder's id only goes into a second game's message; the lock works without it.
    std::string pid = std::to_string(::getpid()) + "\n";
    bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    (void)named;
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    bool cleared = ::ftruncate(fd_, 0) == 0;  // the id would name a process long gone
    (void)cleared;
    ::close(fd_);  // closing releases the lock
}

}  // namespace engine
