// A scratch folder per benchmark process, for the files a benchmark makes or the game writes.
#pragma once

#include <string>

namespace bench {

// A fresh, empty folder "tindra_<name>_bench_<pid>" under the system's temporary folder,
// removed with everything in it when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }  // ends in '/'

private:
    std::string path_;
};

}  // namespace bench
