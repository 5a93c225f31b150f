// An ordered log of calls as readable lines such as "games.submitScore(best_time, 12346)",
// kept by the recording stand-ins that tests use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kit {

class CallLog {
public:
    template <class... Args>
    void record(const char* name, const Args&... args) {
        append(name, {text(args)...});
    }

    const std::vector<std::string>& lines() const { return lines_; }
    // How many lines begin with the prefix, e.g. "ads.show(".
    size_t count(const std::string& prefix) const;
    void clear() { lines_.clear(); }

private:
    void append(const char* name, std::initializer_list<std::string> args);
    static std::string text(const std::string& value) { return value; }
    static std::string text(const char* value) { return value; }
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(int value) { return std::to_string(value); }
    static std::string text(int64_t value) { return std::to_string(value); }
    static std::string text(double value);

    std::vector<std::string> lines_;
};

}  // namespace kit
