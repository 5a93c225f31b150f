// Whole-file replacement that never leaves a half-written file in place.
#pragma once

#include <cstddef>
#include <string>

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`, so the file holds either its old or its new content, whatever happens. False
// (with one log line naming the file) when any step fails; the old file is then untouched.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// The temporary file `writeFileAtomically` uses for `path`.
std::string atomicTempPath(const std::string& path);
