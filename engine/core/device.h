// The device's language.
#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE_SIMPLIFIED,
    CHINESE_TRADITIONAL,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
    BELARUSIAN,
    OTHER,
};

// From the TINDRA_LANGUAGE setting (a tag such as "en", "ru", "zh-Hans", "zh_TW"), or by
// default the operating system's locale (LC_ALL, LC_MESSAGES, LANG).
LanguageType getCurrentLanguage();
// The language tag it was read from, e.g. "ru" or "zh-Hans"; "en" when unknown.
std::string getCurrentLanguageTag();
// Parses a language tag; OTHER for one it does not know.
LanguageType languageFromTag(const std::string& tag);
// The tag of the operating system's locale (LC_ALL, LC_MESSAGES, LANG, first one set);
// "en" for none, "C" and "POSIX". Chinese becomes "zh-Hans" or "zh-Hant".
std::string systemLanguageTag();

}  // namespace engine
