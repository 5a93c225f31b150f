// PlistValue: one node of a parsed property list (string, integer, real, boolean, array or
// dictionary), with defaulted readers and the engine's geometry strings "{x,y}", "{w,h}",
// "{{x,y},{w,h}}" and colours "{r,g,b,a}" (components 0 to 1).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Boolean, Array, Dict };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue string(std::string text);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array();
    static PlistValue dict();

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Dictionary lookup; the shared None value for a missing key or a non-dictionary.
    const PlistValue& operator[](const std::string& key) const;
    bool contains(const std::string& key) const { return !(*this)[key].isNone(); }
    // Dictionary entries in file order, array items in order (empty for other types).
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<PlistValue>& items() const { return items_; }
    void add(std::string key, PlistValue value);  // dictionary; a repeated key replaces
    void push(PlistValue value);                  // array

    // Readers: numbers convert between integer, real and numeric strings; booleans also
    // read from numbers; a value of the wrong kind gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    double asReal(double fallback = 0) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;
    Vec2 asPoint(Vec2 fallback = {}) const;
    Size asSize(Size fallback = {}) const;
    Rect asRect(Rect fallback = {}) const;
    Color4F asColor(Color4F fallback = {}) const;

private:
    explicit PlistValue(Type type) : type_(type) {}

    Type type_ = Type::None;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<Entry> entries_;
    std::vector<PlistValue> items_;
};

}  // namespace engine
