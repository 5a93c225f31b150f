// Reading numbers from texts.
#include "storage/number_text.h"

#include <cstdlib>

int textToInt(const char* text) {
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

int64_t textToLong(const char* text) {
    return static_cast<int64_t>(std::strtoll(text, nullptr, 10));
}

double textToDouble(const char* text) {
    return std::strtod(text, nullptr);
}

float textToFloat(const char* text) {
    return static_cast<float>(textToDouble(text));
}
