// The system calls through which the storage layer changes files: the all-or-nothing write,
// moving a file aside and dropping an old copy. They are reached through this table so that
// tests can make any one of them fail, or stop the game dead at it.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace FS {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The operating system's own calls.
const FileCalls& systemFileCalls();
// The calls in use: the system's unless a test has put others in.
const FileCalls& fileCalls();
// Puts other calls in (tests only) and returns the ones they replace.
FileCalls setFileCalls(const FileCalls& calls);

}  // namespace FS
