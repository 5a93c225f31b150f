// Keys derived from data: the cross-promotion counters.
#include "storage/save_keys.h"

namespace save_key {

std::string promoOffersKey(const std::string& gameTitle) {
    std::string key;
    for (char c : gameTitle)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) key += c;
    return key;
}

bool isFixedKey(const std::string& key) {
    for (const char* fixed : {help, music, sfx, best, total, money, egg, purchased, lastGiftTime})
        if (key == fixed) return true;
    return false;
}

}  // namespace save_key
