// Keys derived from data: the cross-promotion counters.
#include "storage/save_keys.h"

namespace save_key {

std::string promoOffersKey(const std::string& gameTitle) {
    std::string key;
    for (char c : gameTitle)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) key += c;
    return key;
}

}  // namespace save_key
