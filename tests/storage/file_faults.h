// The storage layer's file calls run through a recorder that can make one of them fail, or
// stop the process dead just before it, as a crash or a pulled plug would. Installed for
// its lifetime; one at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/file_calls.h"

class FileFaults {
public:
    // The exit status of a process stopped by `killBefore`.
    static constexpr int kKilledStatus = 77;

    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Call number `index` (from 0) does nothing and fails with `error`.
    void failAt(size_t index, int error);
    // The process ends (`_exit`) when it is about to make call number `index`.
    void killBefore(size_t index);
    // Every write writes at most this many bytes, so that one file takes several writes.
    void limitWrites(size_t bytes) { writeLimit_ = bytes; }

    // Every call so far, as "fsync(userdata.dat.tmp-*)": the call and the file's name.
    const std::vector<std::string>& calls() const { return calls_; }
    // Just the calls' names: "open", "write", "fsync", "close", "rename", "unlink".
    std::vector<std::string> callNames() const;

private:
    static FileFaults* active_;
    static int open(const char* path, int flags, mode_t mode);
    static ssize_t write(int fd, const void* bytes, size_t size);
    static int fsync(int fd);
    static int close(int fd);
    static int rename(const char* from, const char* to);
    static int unlink(const char* path);
    // Records the call; false when it must fail (errno set).
    bool enter(const std::string& call, const std::string& shownFile);
    std::string fileOf(int fd) const;

    FS::FileCalls system_;
    std::vector<std::string> calls_;
    std::vector<std::pair<int, std::string>> open_;  // descriptor, file name
    size_t failAt_ = size_t(-1), killBefore_ = size_t(-1);
    int error_ = 0;
    size_t writeLimit_ = 0;
};
