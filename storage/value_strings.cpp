// Token splitting and the conversions between value strings and engine value types.
#include "storage/value_strings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "storage/number_text.h"

namespace {

// Splits like strtok on a private copy: no shared state, no length limit.
std::vector<std::string> splitTokens(const char* text, const char* delimiters) {
    std::vector<std::string> tokens;
    if (!text) return tokens;
    std::string_view rest(text);
    std::string_view delims(delimiters ? delimiters : "");
    while (true) {
        size_t start = rest.find_first_not_of(delims);
        if (start == std::string_view::npos) break;
        size_t end = rest.find_first_of(delims, start);
        tokens.emplace_back(rest.substr(start, end - start));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end);
    }
    return tokens;
}

// Overwrites the first fields with the values of the tokens that exist.
template <class T, size_t N, class Convert>
bool readFields(const char* text, T (&fields)[N], Convert convert) {
    std::vector<std::string> tokens = splitTokens(text, " ");
    for (size_t i = 0; i < N && i < tokens.size(); ++i)
        fields[i] = convert(tokens[i].c_str());
    return !tokens.empty();
}

uint8_t byteField(const char* token) {
    return static_cast<uint8_t>(textToInt(token));
}

std::string twoFloats(float a, float b) {
    char text[128];
    std::snprintf(text, sizeof text, "%f %f", a, b);
    return text;
}

}  // namespace

void tokenize(const char* text, std::vector<std::string>* list, const char* delimiters) {
    if (!list) return;
    for (std::string& token : splitTokens(text, delimiters))
        list->push_back(std::move(token));
}

void tokenize2int(const char* text, std::vector<int>* list, const char* delimiters) {
    if (!list) return;
    for (const std::string& token : splitTokens(text, delimiters))
        list->push_back(textToInt(token.c_str()));
}

engine::Point string2point(const char* text, engine::Point defaultValue) {
    float f[2] = {defaultValue.x, defaultValue.y};
    return readFields(text, f, textToFloat) ? engine::Point(f[0], f[1]) : defaultValue;
}

engine::Size string2size(const char* text, engine::Size defaultValue) {
    float f[2] = {defaultValue.width, defaultValue.height};
    return readFields(text, f, textToFloat) ? engine::Size(f[0], f[1]) : defaultValue;
}

engine::Rect string2rect(const char* text, engine::Rect defaultValue) {
    float f[4] = {defaultValue.origin.x, defaultValue.origin.y, defaultValue.size.width,
                  defaultValue.size.height};
    return readFields(text, f, textToFloat) ? engine::Rect(f[0], f[1], f[2], f[3]) : defaultValue;
}

engine::Color3B string2color3b(const char* text, engine::Color3B defaultValue) {
    uint8_t c[3] = {defaultValue.r, defaultValue.g, defaultValue.b};
    return readFields(text, c, byteField) ? engine::Color3B{c[0], c[1], c[2]} : defaultValue;
}

engine::Color4B string2color4b(const char* text, engine::Color4B defaultValue) {
    uint8_t c[4] = {defaultValue.r, defaultValue.g, defaultValue.b, defaultValue.a};
    return readFields(text, c, byteField) ? engine::Color4B(c[0], c[1], c[2], c[3]) : defaultValue;
}

bool string2bool(const char* text) {
    if (!text) return false;
    return std::strcmp(text, "true") == 0 || std::strcmp(text, "YES") == 0 ||
           std::strcmp(text, "1") == 0;
}

std::string pointText(engine::Point point) {
    return twoFloats(point.x, point.y);
}
std::string sizeText(engine::Size size) {
    return twoFloats(size.width, size.height);
}
std::string rectText(const engine::Rect& rect) {
    return pointText(rect.origin) + " " + sizeText(rect.size);
}

engine::String* point2string(engine::Point point) {
    return engine::String::create(pointText(point));
}
engine::String* size2string(engine::Size size) {
    return engine::String::create(sizeText(size));
}
engine::String* rect2string(const engine::Rect& rect) {
    return engine::String::create(rectText(rect));
}

char* CopyCString(const char* text) {
    if (!text || !*text) return nullptr;
    return strdup(text);
}

char* FreeCString(char* text) {
    std::free(text);
    return nullptr;
}

void xml_encode_key(std::string& key) {
    static constexpr std::string_view kReplacement = "_x002F_";
    for (size_t at = key.find('%'); at != std::string::npos;
         at = key.find('%', at + kReplacement.size()))
        key.replace(at, 1, kReplacement);
}
