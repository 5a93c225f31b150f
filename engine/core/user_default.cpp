// User defaults kept in memory and flushed as one JSON object to the writable folder.
#include "engine/core/user_default.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/file_utils.h"
#include "engine/core/instance_slot.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Value = std::variant<bool, int, float, std::string>;

// A number read back as the type asked for; strings convert to nothing.
template <class T>
std::optional<T> asNumber(const Value& value) {
    if (auto* b = std::get_if<bool>(&value)) return static_cast<T>(*b);
    if (auto* i = std::get_if<int>(&value)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&value)) {
        // A float outside the int range has no integer value.
        if (std::is_integral_v<T> && !(std::fabs(*f) < 2.1e9f)) return std::nullopt;
        return static_cast<T>(*f);
    }
    return std::nullopt;
}

template <class T>
T lookup(const std::map<std::string, Value>& values, const char* key, T defaultValue) {
    if (!key) return defaultValue;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>) {
        auto* text = std::get_if<std::string>(&it->second);
        return text ? *text : defaultValue;
    } else {
        return asNumber<T>(it->second).value_or(defaultValue);
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& slot = instanceSlot<UserDefault>();
    if (!slot) {
        slot.reset(new UserDefault());
        slot->load();
    }
    return slot.get();
}

void UserDefault::resetInstance() {
    instanceSlot<UserDefault>().reset();
}

UserDefault::UserDefault() = default;

std::string UserDefault::getFilePath() {
    return FileUtils::getInstance()->getWritablePath() + "UserDefault.json";
}

void UserDefault::load() {
    std::string path = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    std::optional<std::string> text = files->getStringFromFile(path);
    if (!text) return;
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        log("UserDefault: %s is not a JSON object; starting with no values", path.c_str());
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values_[key] = value.get<bool>();
        } else if (value.is_number_integer()) {
            values_[key] = value.get<int>();
        } else if (value.is_number_float()) {
            values_[key] = value.get<float>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        }
    }
}

bool UserDefault::flush() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::json& entry = document[key];
        std::visit([&entry](const auto& v) { entry = v; }, value);
    }
    return FileUtils::getInstance()->writeStringToFile(document.dump(2) + "\n", getFilePath());
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    return lookup(values_, key, defaultValue);
}
int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    return lookup(values_, key, defaultValue);
}
float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    return lookup(values_, key, defaultValue);
}
std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    return lookup(values_, key, defaultValue);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    if (key) values_[key] = value;
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    if (key) values_[key] = value;
}
void UserDefault::setFloatForKey(const char* key, float value) {
    if (key) values_[key] = value;
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    if (key) values_[key] = value;
}

}  // namespace engine
