// The conversions of a printf format, walked one by one.
#include "services/format_check.h"

#include <cstring>

bool formatTakesExactly(const char* format, std::string_view conversions) {
    if (!format) return false;
    size_t found = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        while (*p && std::strchr("-+ 0#", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        char conversion = *p == 'i' ? 'd' : *p;
        if (found == conversions.size() || conversion != conversions[found]) return false;
        ++found;
    }
    return found == conversions.size();
}
