// getTimeString: whole milliseconds split into hours, minutes, seconds and hundredths; the
// words form joins localised parts with the localised separator.
#include "services/time_string.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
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

// The localised "time_format" is handed to printf with an int and a text, so it must ask for
// exactly those two, in that order: any other text could read what was never passed.
bool takesIntThenText(const char* format) {
    const char expected[] = {'d', 's'};
    size_t found = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        while (*p && std::strchr("-+ 0#", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        char conversion = *p == 'i' ? 'd' : *p;
        if (found == 2 || conversion != expected[found]) return false;
        ++found;
    }
    return found == 2;
}

const char* partFormat() {
    const char* format = Stringss::getInstance()->getString("time_format");
    if (format && takesIntThenText(format)) return format;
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
