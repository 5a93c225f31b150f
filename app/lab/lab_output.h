// The folder of a run's results. It is checked before any round is played and written in one
// step at the end: the files go into a hidden folder beside it (made at once, which also
// proves the place writable), renamed into place when all are written. An interrupted or
// failed run leaves nothing half-written.
#pragma once

#include <string>

class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder() { discard(); }

    // `path` empty: a new "balance-YYYYMMDD-HHMMSS" in the working directory. Otherwise the
    // folder may exist only if it is empty. "" or one line naming the problem.
    std::string prepare(const std::string& path);
    // The hidden folder the files go into; ends with '/'.
    const std::string& staging() const { return staging_; }
    // Moves the files into place; "" or the problem.
    std::string commit();
    // Removes the hidden folder and what it holds.
    void discard();
    const std::string& path() const { return path_; }

private:
    std::string path_, staging_;
    bool chosen_ = false;     // the name was picked here, so another may be picked at commit
    std::string chosenName_;  // the picked name before any "-2"
};

// Writes a whole file; "" or one line naming the file and the problem.
std::string writeFile(const std::string& path, const std::string& text);
