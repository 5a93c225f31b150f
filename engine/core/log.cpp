// Logging to standard error, with an optional sink that tests use to capture lines.
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

bool& toStandardError() {
    static bool on = true;
    return on;
}

void emit(const std::string& line) {
    if (toStandardError()) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink()) sink()(line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    emit(line);
}

void platformLog(const char* tag, const std::string& message) {
    emit(std::string(tag ? tag : "") + ": " + message);
}

void setLogSink(std::function<void(const std::string& line)> newSink) {
    sink() = std::move(newSink);
}

void setLogToStandardError(bool on) {
    toStandardError() = on;
}

}  // namespace engine
