// What the benchmarks that start the real game share: the settings and stand-ins of a
// headless start.
#pragma once

#include <string>

namespace bench {

// Readies a headless start of the game on `writableFolder`: the source tree's assets, the
// fixed seed, the save file and user defaults read afresh, the recording kit and activity,
// silent audio, and the online services offline unless the benchmark names its own.
void prepareHeadlessGame(const std::string& writableFolder);

}  // namespace bench
