// The save file: one process-wide store of named values, held as an XML document whose root
// has one child element per key, written whole and scrambled to the writable folder.
// Keys and their defaults are in storage/save_keys.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/engine_string.h"
#include "storage/xtree.h"

class UserData {
public:
    static UserData* getInstance();
    // Forgets the store so that the next getInstance reads the save file again.
    static void resetInstance();

    // Writable folder + "userdata"; the file on disk is that plus ".dat".
    engine::String* getPath() const;
    engine::String* getFileName() const;

    // Getters never create elements; a missing key, or a float that is not finite, gives the
    // default.
    int get_int(const char* key, int defaultValue);
    int64_t get_long(const char* key, int64_t defaultValue);
    bool get_bool(const char* key, bool defaultValue);
    float get_float(const char* key, float defaultValue);
    engine::String* get_string(const char* key, engine::String* defaultValue);

    // Setters change the document only (call serialize() after); they create the element on
    // first use. A key that is not a valid tag name (null, empty, leading digit, white
    // space, '/', '>' or '='), or a float that is not finite, writes nothing.
    void set_int(int value, const char* key);
    void set_long(int64_t value, const char* key);
    void set_bool(bool value, const char* key);
    void set_float(float value, const char* key);
    void set_string(const char* value, const char* key);  // a null value writes nothing

    // The element of the key under the root (or under `parent`), created empty when missing;
    // null for an invalid key.
    xtree* getNode(const char* key);
    xtree* getNode(const char* key, xtree* parent);

    // Bools kept in a group element: root > group > key.
    void set_bool_to_array(bool value, const char* key, const char* group);
    bool get_bool_from_array(const char* key, bool defaultValue, const char* group);

    void remove_node(const char* key);

    // Replaces the save file with the whole document; nothing in a session whose unusable
    // save file could not be kept aside.
    void serialize();
    // Starts an empty document and saves it: every value returns to its default.
    void reset();
    // Logs where the save file on disk stops parsing, if it does; changes nothing.
    void checkSavedData();

    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

private:
    UserData();
    void load();
    void setAside(const std::string& file, const char* why);
    void keepCopyAside(const std::string& file, const char* why);
    xtree* existingNode(const char* key) const;

    std::string path_;
    xtree* doc_ = nullptr;
    bool saving_ = true;  // false while the file on disk holds what could not be kept aside
};
