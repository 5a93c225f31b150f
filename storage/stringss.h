// The texts shown to the player, by key, in the device's language, from the shipped texts
// document: current language, then English, then the key itself.
#pragma once

#include <map>
#include <string>

#include "storage/xtree.h"

class Stringss {
public:
    static Stringss* getInstance();
    // Forgets the table and the language so that the next getInstance builds them again.
    static void resetInstance();

    // The key's text in the current language, else in English, else `key` itself (the same
    // pointer). Texts point into the texts document: copy them to keep them, never free them.
    const char* getString(const char* key);
    // The key's text in that language; null when the key, the language or the entry is
    // missing.
    const char* getString(const char* key, const char* language);

    // The code for the device's language ("en" for a language the game has no texts for).
    const char* currentLanguage() const;
    const char* getCurrentLanguage() const { return language_.c_str(); }
    // Makes `code` the current language (a null code is ignored).
    void setLanguage(const char* code);

    // Plural form for a count: `many` for 11-19 (mod 100), `one` for 1, `few` for 2-4
    // (mod 10), `many` otherwise and for negative counts.
    static const char* getCorrectStr(int count, const char* one, const char* few, const char* many);

    Stringss(const Stringss&) = delete;
    Stringss& operator=(const Stringss&) = delete;
    ~Stringss() = default;

private:
    Stringss();
    void buildTable();
    void followReloads();

    std::map<std::string, xtree*, std::less<>> entries_;
    std::string language_;
    std::string defaultLanguage_ = "en";
    unsigned generation_ = 0;
};
