// Key-value user defaults (bool, int, float, string), flushed to a file in the writable
// folder. Values are kept in memory; `flush` writes them all.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded values so that the next getInstance reads the file again.
    static void resetInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes every value to the file; false (and one log line) when it cannot be written.
    bool flush();
    // The file: writable folder + "UserDefault.json".
    static std::string getFilePath();

private:
    UserDefault();
    using Value = std::variant<bool, int, float, std::string>;
    void load();
    std::map<std::string, Value> values_;
};

}  // namespace engine
