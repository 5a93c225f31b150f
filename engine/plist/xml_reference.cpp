// XML character references to UTF-8.
#include "engine/plist/xml_reference.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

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
    appendUtf8(out, uint32_t(code));
    return true;
}

}  // namespace engine
