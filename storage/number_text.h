// Numbers as the save file and the data documents write them: read with the C library's
// leading-part rules, written as a default-configured stream writes them.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

// Leading white space, optional sign and digits; whatever follows is ignored, and a text
// without digits gives 0. Values beyond the type wrap as the C library's atoi does.
int textToInt(const char* text);
int64_t textToLong(const char* text);
double textToDouble(const char* text);
float textToFloat(const char* text);  // read as double, then rounded

// Six significant digits for floating point ("12.3457", "1e+06"), plain decimal for
// integers, "1"/"0" for bools, always with '.' as the decimal point.
template <class T>
std::string numberToText(T value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}
