// Whole-file replacement that never leaves a half-written file in place.
#pragma once

#include <cstddef>
#include <string>

// Writes the bytes to a temporary file of its own beside `path`, flushes it to the disk and
// renames it over `path`, so the file holds either its old or its new content, whatever
// happens. False (with one log line naming the file and the step) when any step fails; the
// old file is then untouched.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// Removes the temporary files a killed write left beside `path` and beside the files named
// `path` + something. Only for folders that no other process writes in.
void removeStaleTemporaries(const std::string& path);

// Flushes the folder that holds `path`, so that a rename in it survives a power cut; false
// when the folder cannot be opened or flushed.
bool syncFolderOf(const std::string& path);
