// The 16-byte key that scrambles the save file, taken from the TINDRA_SAVE_KEY setting.
#pragma once

#include <array>
#include <cstddef>

namespace FS {

inline constexpr const char* kSaveKeySetting = "TINDRA_SAVE_KEY";
inline constexpr size_t kFileKeySize = 16;
using FileKey = std::array<unsigned char, kFileKeySize>;

// Registers the setting with its built-in key; safe to call more than once.
void defineSaveKeySetting();

// The key every read and write uses. Read from the setting once; a value that is not 16
// printable ASCII bytes falls back to the built-in key with one log line.
const FileKey& fileKey();

// Reads the setting again (the game never changes it while running; tests do).
void reloadFileKey();

}  // namespace FS
