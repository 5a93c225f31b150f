// Counting and number formatting of the call log.
#include "kit/call_log.h"

#include <cstdio>

namespace kit {

void CallLog::append(const char* name, std::initializer_list<std::string> args) {
    std::string line = name;
    line += '(';
    for (const std::string& arg : args) {
        if (&arg != args.begin()) line += ", ";
        line += arg;
    }
    lines_.push_back(line + ')');
}

size_t CallLog::count(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& line : lines_)
        n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

std::string CallLog::text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace kit
