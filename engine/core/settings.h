// Settings with built-in defaults, overridable by environment variables and by the desktop
// executable's flags. There is no configuration file.
#pragma once

#include <string>
#include <vector>

namespace engine::settings {

struct Setting {
    std::string name;          // also the environment variable, e.g. "TINDRA_ASSETS_DIR"
    std::string defaultValue;  // may be empty
    std::string help;          // one line for --help
};

// Every known setting, in registration order. The engine registers its own; other layers
// add theirs with `define` before first use.
const std::vector<Setting>& all();
void define(const Setting& setting);

// The value: a flag override if one was set, else the environment variable, else the default.
std::string get(const std::string& name);
bool isSet(const std::string& name);  // by a flag or the environment
// Overrides a setting for this process (used by command-line flags and tests).
void set(const std::string& name, const std::string& value);
void unset(const std::string& name);  // drops this process's override
void clearOverrides();

// The engine's own settings.
inline constexpr const char* kAssetsDir = "TINDRA_ASSETS_DIR";
inline constexpr const char* kWritableDir = "TINDRA_WRITABLE_DIR";
inline constexpr const char* kLanguage = "TINDRA_LANGUAGE";
inline constexpr const char* kSeed = "TINDRA_SEED";
inline constexpr const char* kCaFile = "TINDRA_CA_FILE";

}  // namespace engine::settings
