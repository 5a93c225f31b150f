#include "bench/support/scratch_folder.h"

#include <unistd.h>

#include <filesystem>

namespace bench {

ScratchFolder::ScratchFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tindra_" + name + "_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path_ = folder.string() + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
