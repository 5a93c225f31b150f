// The save file store's values: one element per key under the root, read with defaults and
// written as owned texts, plus bools kept in group elements.
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "storage/user_data.h"
#include "storage/xml_nav.h"
#include "storage/xml_read.h"
#include "storage/xml_write.h"

namespace {

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

// Keys become tag names; one the parser cannot read back would make the whole file fail.
bool isValidKey(const char* key) {
    if (!key || !isNameStart(key[0])) return false;
    return std::strpbrk(key, " \t\r\n/>=") == nullptr;
}

xtree* findOrAdd(xtree* parent, const char* key) {
    if (xtree* node = xml_child(parent, key)) return node;
    return xml_add_child(parent, key, 0);
}

}  // namespace

xtree* UserData::existingNode(const char* key) const {
    return isValidKey(key) ? xml_child(doc_, key) : nullptr;
}

xtree* UserData::getNode(const char* key) {
    return getNode(key, doc_);
}

xtree* UserData::getNode(const char* key, xtree* parent) {
    if (!parent || !key || !*key) return nullptr;
    if (!isValidKey(key)) {
        engine::log("save file: key \"%s\" is not a valid element name; not stored", key);
        return nullptr;
    }
    return findOrAdd(parent, key);
}

int UserData::get_int(const char* key, int defaultValue) {
    return xml_txt_int(existingNode(key), defaultValue);
}

int64_t UserData::get_long(const char* key, int64_t defaultValue) {
    return xml_txt_long(existingNode(key), defaultValue);
}

bool UserData::get_bool(const char* key, bool defaultValue) {
    return xml_txt_bool(existingNode(key), defaultValue);
}

// A stored NaN or infinity (a tampered file, or a number beyond a float) would poison every
// comparison made with it, such as the one that decides whether a round beat the best time.
float UserData::get_float(const char* key, float defaultValue) {
    float value = xml_txt_float(existingNode(key), defaultValue);
    return std::isfinite(value) ? value : defaultValue;
}

engine::String* UserData::get_string(const char* key, engine::String* defaultValue) {
    return xml_txt_def(existingNode(key), defaultValue);
}

void UserData::set_int(int value, const char* key) {
    xml_set_txt_int(getNode(key), value);
}
void UserData::set_long(int64_t value, const char* key) {
    xml_set_txt_long(getNode(key), value);
}
void UserData::set_bool(bool value, const char* key) {
    xml_set_txt_bool(getNode(key), value);
}
void UserData::set_float(float value, const char* key) {
    if (!std::isfinite(value)) {
        engine::log("save file: %g is not a number to store under \"%s\"; not stored",
                    double(value), key ? key : "");
        return;
    }
    xml_set_txt_float(getNode(key), value);
}

void UserData::set_string(const char* value, const char* key) {
    if (value) xml_set_txt_copy(getNode(key), value);
}

void UserData::set_bool_to_array(bool value, const char* key, const char* group) {
    if (!group || !*group || !key || !*key) return;
    xml_set_txt_bool(getNode(key, getNode(group)), value);
}

bool UserData::get_bool_from_array(const char* key, bool defaultValue, const char* group) {
    xtree* groupNode = existingNode(group);
    return xml_txt_bool(isValidKey(key) ? xml_child(groupNode, key) : nullptr, defaultValue);
}

void UserData::remove_node(const char* key) {
    xml_remove(existingNode(key));
}
