// XML character references to UTF-8.
#include "engine/plist/xml_reference.h"

#include <cstdlib>
#include <utility>

#include "engine/core/utf8.h"

namespace engine {

bool decodeXmlReference(std::string_view reference, std::string& out) {
    static const std::pair<const char*, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named) {
        if (reference == entity) {
            out += c;
            return true;
        }
    }
    if (reference.size() < 2 || reference[0] != '#') return false;
    bool hex = reference[1] == 'x';
    std::string digits(reference.substr(hex ? 2 : 1));
    char* stop = nullptr;
    unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
    if (digits.empty() || *stop || code == 0 || code > 0x10FFFF) return false;
    appendUtf8(char32_t(code), out);
    return true;
}

}  // namespace engine
