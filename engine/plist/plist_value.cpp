// PlistValue: constructors, dictionary access and the defaulted readers.
#include "engine/plist/plist_value.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The numbers of a geometry string such as "{{2,2},{120,120}}", in order; false when the
// text holds anything but braces, commas, blanks and exactly `count` numbers.
bool readNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double value = std::strtod(p, &end);
        if (end == p || found == count) return false;
        out[found++] = float(value);
        p = end;
    }
    return found == count;
}

// A whole string that is a number.
bool readNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

}  // namespace

PlistValue PlistValue::string(std::string text) {
    PlistValue v(Type::String);
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::integer(int64_t value) {
    PlistValue v(Type::Integer);
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v(Type::Real);
    v.real_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v(Type::Boolean);
    v.boolean_ = value;
    return v;
}

PlistValue PlistValue::array() {
    return PlistValue(Type::Array);
}
PlistValue PlistValue::dict() {
    return PlistValue(Type::Dict);
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    static const PlistValue none;
    for (const Entry& entry : entries_) {
        if (entry.first == key) return entry.second;
    }
    return none;
}

void PlistValue::add(std::string key, PlistValue value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

void PlistValue::push(PlistValue value) {
    items_.push_back(std::move(value));
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real:
            return std::to_string(real_);
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    double parsed;
    switch (type_) {
        case Type::Integer:
            return double(integer_);
        case Type::Real:
            return real_;
        case Type::String:
            return readNumber(text_, parsed) ? parsed : fallback;
        default:
            return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    // Out-of-range numbers saturate: a cast would wrap, or be undefined for reals.
    double value = asReal(double(fallback));
    if (std::isnan(value)) return fallback;
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::Boolean) return boolean_;
    if (type_ == Type::String && (text_ == "true" || text_ == "false")) return text_ == "true";
    if (type_ == Type::Integer || type_ == Type::Real) return asReal() != 0;
    return fallback;
}

Vec2 PlistValue::asPoint(Vec2 fallback) const {
    float n[2];
    return type_ == Type::String && readNumbers(text_, n, 2) ? Vec2(n[0], n[1]) : fallback;
}

Size PlistValue::asSize(Size fallback) const {
    float n[2];
    return type_ == Type::String && readNumbers(text_, n, 2) ? Size(n[0], n[1]) : fallback;
}

Rect PlistValue::asRect(Rect fallback) const {
    float n[4];
    return type_ == Type::String && readNumbers(text_, n, 4) ? Rect(n[0], n[1], n[2], n[3])
                                                             : fallback;
}

Color4F PlistValue::asColor(Color4F fallback) const {
    float n[4];
    return type_ == Type::String && readNumbers(text_, n, 4) ? Color4F{n[0], n[1], n[2], n[3]}
                                                             : fallback;
}

}  // namespace engine
