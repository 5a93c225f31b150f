// The share text the game's own texts make for a best time in a language (the language
// stays chosen afterwards).
#pragma once

#include <cstdio>
#include <string>

#include "services/time_string.h"
#include "storage/stringss.h"

namespace testing_support {

inline std::string expectedShareText(float best, const char* language) {
    Stringss::getInstance()->setLanguage(language);
    std::string time = getTimeString(best, TIME_WORDS);
    char text[512];
    std::snprintf(text, sizeof text, Stringss::getInstance()->getString("share_text"),
                  time.c_str());
    return text;
}

}  // namespace testing_support
