// A scratch folder per benchmark process, for the files a benchmark makes or the game writes.
#pragma once

#include <string>

namespace bench {

// A fresh, empty folder "tindra_<name>_bench_<pid>" under the system's temporary folder,
// ending in '/'.
std::string scratchFolder(const std::string& name);

}  // namespace bench
