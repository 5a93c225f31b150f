#include "bench/support/scratch_folder.h"

#include <unistd.h>

#include <filesystem>

namespace bench {

std::string scratchFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tindra_" + name + "_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

}  // namespace bench
