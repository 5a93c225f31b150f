// The save-file key: built-in default, the setting that overrides it, and its validation.
#include "storage/file_key.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace FS {
namespace {

// Changing this makes every existing save file unreadable.
constexpr const char* kBuiltInKey = "q7Vx!mR2@kLp9#Zt";
static_assert(std::char_traits<char>::length(kBuiltInKey) == kFileKeySize);

bool isPrintableAscii(char c) {
    return c >= 0x20 && c <= 0x7e;
}

FileKey toKey(const std::string& text) {
    FileKey key{};
    std::copy_n(text.begin(), kFileKeySize, key.begin());
    return key;
}

FileKey readKeySetting() {
    defineSaveKeySetting();
    std::string value = engine::settings::get(kSaveKeySetting);
    if (value.size() == kFileKeySize && std::all_of(value.begin(), value.end(), isPrintableAscii))
        return toKey(value);
    engine::log("save file: %s must be %zu printable ASCII characters; using the built-in key",
                kSaveKeySetting, kFileKeySize);
    return toKey(kBuiltInKey);
}

std::optional<FileKey>& cachedKey() {
    static std::optional<FileKey> key;
    return key;
}

}  // namespace

void defineSaveKeySetting() {
    const auto& known = engine::settings::all();
    bool defined = std::any_of(known.begin(), known.end(), [](const engine::settings::Setting& s) {
        return s.name == kSaveKeySetting;
    });
    if (!defined)
        engine::settings::define({kSaveKeySetting, kBuiltInKey,
                                  "16 printable ASCII characters that scramble the save file"});
}

const FileKey& fileKey() {
    if (!cachedKey()) cachedKey() = readKeySetting();
    return *cachedKey();
}

void reloadFileKey() {
    cachedKey().reset();
}

}  // namespace FS
