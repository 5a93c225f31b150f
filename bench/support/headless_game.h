// What the benchmarks that start the real game share: the settings and stand-ins of a
// headless start, and a scratch writable folder per process.
#pragma once

#include <string>

namespace bench {

// A fresh folder under the system's temporary folder for this process, ending in '/'.
std::string scratchFolder(const std::string& name);

// Readies a headless start of the game on `writableFolder`: the source tree's assets, the
// fixed seed, the save file and user defaults read afresh, the recording kit and activity,
// silent audio, and the online services offline unless the benchmark names its own.
void prepareHeadlessGame(const std::string& writableFolder);

}  // namespace bench
