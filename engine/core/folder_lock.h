// A lock on a folder for the life of the process: two games on one writable folder would
// overwrite each other's saves. The system releases it when the process ends, however it
// ends, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace engine {

class FolderLock {
public:
    // Tries to take the lock on `folder` (which must exist), through a lock file in it.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held: "process 4242 holds it", or the system's error.
    const std::string& problem() const { return problem_; }

    static constexpr const char* kFileName = "tindra.lock";

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace engine
