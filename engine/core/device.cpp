// The device's language, from the TINDRA_LANGUAGE setting or the operating system's locale.
#include "engine/core/device.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/settings.h"

namespace engine {

namespace {

// "zh_TW.UTF-8@x" -> "zh-tw": lower case, '-' separators, no encoding or modifier.
std::string normalise(const std::string& tag) {
    std::string out;
    for (char c : tag) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string primarySubtag(const std::string& normalised) {
    return normalised.substr(0, normalised.find('-'));
}

bool isTraditionalChinese(const std::string& normalised) {
    for (const char* marker : {"-hant", "-tw", "-hk", "-mo"}) {
        if (normalised.find(marker) != std::string::npos) return true;
    }
    return false;
}

// A tag in the canonical form the game uses: the language alone, Chinese with its script.
std::string canonicalTag(const std::string& tag) {
    std::string normalised = normalise(tag);
    std::string language = primarySubtag(normalised);
    if (language.empty() || language == "c" || language == "posix") return "en";
    if (language == "zh") return isTraditionalChinese(normalised) ? "zh-Hant" : "zh-Hans";
    return language;
}

}  // namespace

LanguageType languageFromTag(const std::string& tag) {
    static const std::pair<const char*, LanguageType> kLanguages[] = {
        {"en", LanguageType::ENGLISH},    {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},
        {"es", LanguageType::SPANISH},    {"nl", LanguageType::DUTCH},
        {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN},
        {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
        {"nb", LanguageType::NORWEGIAN},  {"nn", LanguageType::NORWEGIAN},
        {"no", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},
        {"tr", LanguageType::TURKISH},    {"uk", LanguageType::UKRAINIAN},
        {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN},
        {"be", LanguageType::BELARUSIAN},
    };
    std::string normalised = normalise(tag);
    std::string language = primarySubtag(normalised);
    if (language == "zh") {
        return isTraditionalChinese(normalised) ? LanguageType::CHINESE_TRADITIONAL
                                                : LanguageType::CHINESE_SIMPLIFIED;
    }
    for (const auto& [code, type] : kLanguages) {
        if (language == code) return type;
    }
    return LanguageType::OTHER;
}

std::string systemLanguageTag() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return canonicalTag(value);
    }
    return "en";
}

std::string getCurrentLanguageTag() {
    if (!settings::isSet(settings::kLanguage)) return systemLanguageTag();
    return canonicalTag(settings::get(settings::kLanguage));
}

LanguageType getCurrentLanguage() {
    return languageFromTag(getCurrentLanguageTag());
}

}  // namespace engine
