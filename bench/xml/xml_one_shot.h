// One operation on one document in a process of its own, for the cold view: the child's side
// (the operation timed, with the page faults it took) and the parent's (starting that process,
// directly or under a tool such as valgrind, and reading what it printed).
#pragma once

#include <string>
#include <vector>

#include "bench/xml/xml_libraries.h"

namespace xml_bench {

// The child: parses (with freeing) or writes the document in `path` once and prints
// "ns faults". With `warm`, does it once untimed first. Returns the exit status.
int run_one(const std::string& op, const Library& lib, const std::string& path, bool warm);

// This program again, as the child doing `op` with `lib` on `path` (`warm`: --one-warm).
std::vector<std::string> one_shot_command(const std::string& op, const Library& lib,
                                          const std::string& path, bool warm = false);

// Runs `command` (its first word looked up in PATH) and returns what it printed; false when it
// could not start or did not exit with 0.
bool run_child(const std::vector<std::string>& command, std::string& printed);

}  // namespace xml_bench
