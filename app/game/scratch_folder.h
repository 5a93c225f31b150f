// ScratchFolder: a private writable folder for headless rounds, so that they never touch the
// player's own save. All of them live under one parent per user; each holds a lock for as long
// as its owner lives, so the folders of killed runs are found (their lock is free) and
// removed whenever a new one is made.
#pragma once

#include <string>

class ScratchFolder {
public:
    // Makes a new folder; path() is empty (and one line logged) when none can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends with '/'.
    const std::string& path() const { return path_; }

    // The common parent: "tindra-scratch-<uid>" in the first of $XDG_RUNTIME_DIR, /dev/shm
    // (both in memory, so the save's fsyncs cost nothing) and the temporary folder that is
    // a writable folder; empty when none is.
    static std::string parentFolder();
    // Removes the folders under the parent whose owner is gone; returns how many.
    static int removeStale();

private:
    std::string path_;
    int lock_ = -1;
};
