// Settings: a registry of named values with defaults, environment variables and overrides.
#include "engine/core/settings.h"

#include <cstdlib>
#include <map>

#include "engine/core/device.h"

#ifndef TINDRA_DEFAULT_ASSETS_DIR
#define TINDRA_DEFAULT_ASSETS_DIR "assets/"
#endif

namespace engine::settings {

namespace {

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultWritableDir() {
    std::string dataHome = envValue("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome + "/tindra/";
    std::string home = envValue("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/share/tindra/";
}

struct Registry {
    std::vector<Setting> settings;
    std::map<std::string, std::string> overrides;

    Registry() {
        settings = {
            {kAssetsDir, TINDRA_DEFAULT_ASSETS_DIR, "folder of the game's assets"},
            {kWritableDir, defaultWritableDir(), "folder for saved files and downloads"},
            {kLanguage, systemLanguageTag(),
             "language tag (en, ru, zh-Hans...), default the OS locale"},
            {kSeed, "", "fixes the random seeds for reproducible runs"},
            {kCaFile, "", "PEM file of the certificates HTTPS trusts; empty: the system's"},
        };
    }

    Setting* find(const std::string& name) {
        for (Setting& setting : settings) {
            if (setting.name == name) return &setting;
        }
        return nullptr;
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

const std::vector<Setting>& all() {
    return registry().settings;
}

void define(const Setting& setting) {
    if (Setting* known = registry().find(setting.name)) {
        *known = setting;
    } else {
        registry().settings.push_back(setting);
    }
}

std::string get(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.overrides.find(name); it != r.overrides.end()) return it->second;
    std::string fromEnvironment = envValue(name.c_str());
    if (!fromEnvironment.empty()) return fromEnvironment;
    const Setting* setting = r.find(name);
    return setting ? setting->defaultValue : "";
}

bool isSet(const std::string& name) {
    return registry().overrides.count(name) > 0 || !envValue(name.c_str()).empty();
}

void set(const std::string& name, const std::string& value) {
    registry().overrides[name] = value;
}

void unset(const std::string& name) {
    registry().overrides.erase(name);
}

void clearOverrides() {
    registry().overrides.clear();
}

}  // namespace engine::settings
