// Files kept aside: a save file that cannot be used, or the original of one about to be
// rewritten, is never deleted or overwritten but kept beside it under a numbered name
// ("userdata.dat.bad.1", ".bad.2", ...; an older build's single "userdata.dat.bad" counts
// as the oldest). At most kMostKeptAside are kept: the oldest goes first.
#pragma once

#include <string>
#include <vector>

namespace FS {

inline constexpr size_t kMostKeptAside = 8;

// Moves the file to the next free name beside it. The name used (full path), or empty when
// the move failed (the file is then where it was).
std::string moveAside(const std::string& file);

// Writes `bytes` under the next free name beside the file, which stays as it is. The name
// used, or empty when the copy could not be written (logged by the writer).
std::string copyAside(const std::string& file, const std::string& bytes);

// The full paths of the files kept aside for `file`, oldest first.
std::vector<std::string> keptAside(const std::string& file);

}  // namespace FS
