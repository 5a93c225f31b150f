// getTimeString: whole milliseconds split into hours, minutes, seconds and hundredths; the
// words form joins localised parts with the localised separator.
#include "services/time_string.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "services/format_check.h"
#include "storage/stringss.h"

namespace {
struct TimeParts {
    int ms, hours, minutes, seconds, hundredths;
};

TimeParts split(float seconds) {
    float ms = seconds * 1000.0f;
    // The float to int conversion is undefined outside the int range and for NaN.
    int whole = !(ms > 0) ? 0 : ms >= float(INT_MAX) ? INT_MAX : int(ms);
    return {whole, whole / 3600000, whole / 60000 % 60, whole / 1000 % 60, whole % 1000 / 10};
}

// The shared buffer of the two clock forms (the main thread only).
char clockBuffer[64];

const char* partFormat() {
    const char* format = Stringss::getInstance()->getString("time_format");
    // It goes to printf with an int and a text, so it must ask for exactly those two.
    if (formatTakesExactly(format, "ds")) return format;
    engine::log("texts: \"time_format\" is not a number-then-unit format; using \"%%d %%s\"");
    return "%d %s";
}

std::string wordsPart(const char* format, int value, const char* unitKey) {
    char part[256];
    std::snprintf(part, sizeof part, format, value, Stringss::getInstance()->getString(unitKey));
    return part;
}

std::string words(const TimeParts& t) {
    const char* format = partFormat();
    std::string separator = Stringss::getInstance()->getString("time_separator");
    std::string text;
    if (t.ms >= 3600000) text += wordsPart(format, t.hours, "h") + separator;
    if (t.minutes > 0) text += wordsPart(format, t.minutes, "m") + separator;
    return text + wordsPart(format, t.seconds, "s");
}
}  // namespace

std::string getTimeString(float seconds, time_format_t format) {
    TimeParts t = split(seconds);
    switch (format) {
        case TIME_HOURS_TO_HUNDREDTHS:
            std::snprintf(clockBuffer, sizeof clockBuffer, "%02d:%02d:%02d:%02d", t.hours,
                          t.minutes, t.seconds, t.hundredths);
            return clockBuffer;
        case TIME_HOURS_TO_SECONDS:
            std::snprintf(clockBuffer, sizeof clockBuffer, "%02d:%02d:%02d", t.hours, t.minutes,
                          t.seconds);
            return clockBuffer;
        case TIME_WORDS:
            return words(t);
    }
    return {};
}
