// The file call recorder: real calls, counted, one of them failed or fatal on demand.
#include "tests/storage/file_faults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <regex>

FileFaults* FileFaults::active_ = nullptr;

namespace {

// "…/userdata.dat.tmp-4242-7" → "userdata.dat.tmp-*": the same name in every run.
std::string shownName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.empty()) name = "folder";
    return std::regex_replace(name, std::regex("\\.tmp-[0-9]+-[0-9]+"), ".tmp-*");
}

}  // namespace

FileFaults::FileFaults() : system_(FS::setFileCalls({open, write, fsync, close, rename, unlink})) {
    active_ = this;
}

FileFaults::~FileFaults() {
    FS::setFileCalls(system_);
    active_ = nullptr;
}

void FileFaults::failAt(size_t index, int error) {
    failAt_ = index;
    error_ = error;
}

void FileFaults::killBefore(size_t index) {
    killBefore_ = index;
}

std::vector<std::string> FileFaults::callNames() const {
    std::vector<std::string> names;
    for (const std::string& call : calls_)
        names.push_back(call.substr(0, call.find('(')));
    return names;
}

bool FileFaults::enter(const std::string& call, const std::string& file) {
    size_t index = calls_.size();
    calls_.push_back(call + "(" + file + ")");
    if (index == killBefore_) _exit(kKilledStatus);
    if (index != failAt_) return true;
    errno = error_;
    return false;
}

std::string FileFaults::fileOf(int fd) const {
    for (const auto& [open, name] : open_)
        if (open == fd) return name;
    return "fd " + std::to_string(fd);
}

int FileFaults::open(const char* path, int flags, mode_t mode) {
    if (!active_->enter("open", shownName(path))) return -1;
    int fd = active_->system_.open(path, flags, mode);
    if (fd >= 0) active_->open_.emplace_back(fd, shownName(path));
    return fd;
}

ssize_t FileFaults::write(int fd, const void* bytes, size_t size) {
    if (!active_->enter("write", active_->fileOf(fd))) return -1;
    if (active_->writeLimit_) size = std::min(size, active_->writeLimit_);
    return active_->system_.write(fd, bytes, size);
}

int FileFaults::fsync(int fd) {
    if (!active_->enter("fsync", active_->fileOf(fd))) return -1;
    return active_->system_.fsync(fd);
}

int FileFaults::close(int fd) {
    bool proceed = active_->enter("close", active_->fileOf(fd));
    auto& open = active_->open_;
    open.erase(std::remove_if(open.begin(), open.end(), [&](auto& o) { return o.first == fd; }),
               open.end());
    // A failed close still releases the descriptor, as the system's does.
    int result = active_->system_.close(fd);
    if (proceed) return result;
    errno = active_->error_;
    return -1;
}

int FileFaults::rename(const char* from, const char* to) {
    if (!active_->enter("rename", shownName(from) + " -> " + shownName(to))) return -1;
    return active_->system_.rename(from, to);
}

int FileFaults::unlink(const char* path) {
    if (!active_->enter("unlink", shownName(path))) return -1;
    return active_->system_.unlink(path);
}
