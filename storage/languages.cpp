// The language codes of the texts document, chosen from the device's language.
#include "engine/core/device.h"
#include "storage/stringss.h"

const char* Stringss::currentLanguage() const {
    using engine::LanguageType;
    switch (engine::getCurrentLanguage()) {
        case LanguageType::ENGLISH:
            return "en";
        case LanguageType::CHINESE_SIMPLIFIED:
            return "zh-Hans";
        case LanguageType::CHINESE_TRADITIONAL:
            return "zh-Hant";
        case LanguageType::FRENCH:
            return "fr";
        case LanguageType::ITALIAN:
            return "it";
        case LanguageType::GERMAN:
            return "de";
        case LanguageType::SPANISH:
            return "es";
        case LanguageType::DUTCH:
            return "nl";
        case LanguageType::RUSSIAN:
            return "ru";
        case LanguageType::KOREAN:
            return "ko";
        case LanguageType::JAPANESE:
            return "ja";
        case LanguageType::PORTUGUESE:
            return "pt";
        case LanguageType::TURKISH:
            return "tr";
        default:
            return "en";
    }
}
