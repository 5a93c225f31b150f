// The table of file system calls, filled with the operating system's.
#include "storage/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace FS {

namespace {

int openFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

FileCalls& current() {
    static FileCalls calls = systemFileCalls();
    return calls;
}

}  // namespace

const FileCalls& systemFileCalls() {
    static const FileCalls calls{openFile, ::write, ::fsync, ::close, ::rename, ::unlink};
    return calls;
}

const FileCalls& fileCalls() {
    return current();
}

FileCalls setFileCalls(const FileCalls& calls) {
    FileCalls previous = current();
    current() = calls;
    return previous;
}

}  // namespace FS
