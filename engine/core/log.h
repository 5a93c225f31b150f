// Logging: one line per message to standard error, with a tag. Tests can capture lines.
#pragma once

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The platform log of the phone: a tag and a message.
void platformLog(const char* tag, const std::string& message);

// Every logged line also goes to the sink while one is set (tests capture lines with it).
void setLogSink(std::function<void(const std::string& line)> sink);
// Whether lines go to standard error too; on by default (fuzzing turns it off).
void setLogToStandardError(bool on);

}  // namespace engine
