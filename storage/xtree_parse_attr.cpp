// Attributes of a start tag: names, values decoded in the mode their declaration asks for,
// and the list carved from the document's pages with its ownership text.
#include <cstring>

#include "storage/xtree_parser.h"
#include "storage/xtree_scan.h"

namespace xtree_impl {

namespace {

constexpr uint8_t kBorrowed = XTREE_ATTR_BORROWED;
constexpr uint8_t kValueOwned = XTREE_ATTR_VALUE_OWNED;

// Whether the defaults entry declares `attr` with a type other than CDATA.
bool declared_tokenized(char** entry, const char* attr) {
    for (size_t j = 1; entry[j]; j += 3)
        if (strcmp(entry[j], attr) == 0) return entry[j + 2][0] == '*';
    return false;
}

}  // namespace

bool Parser::read_attributes(char*& p, const char* tag_name) {
    char** entry = defaults_entry(root_->defaults, tag_name);
    bool plain = !entry && !has_declared_entities(root_);  // every value decodes in mode ' '
    while (*p && *p != '/' && *p != '>') {
        char* attr = p;
        p = skip_until(p, kAttrNameStop);
        if (*p == '=' || has_class(*p, kXmlSpace)) {
            *p++ = 0;
            while (*p == '=' || has_class(*p, kXmlSpace))
                p++;
        }
        char* value = empty_text;
        bool heap = false;
        if (*p == '"' || *p == '\'') {
            char* close = plain ? skip_value(p + 1, *p, last_ + 1) : nullptr;
            if (close && *close == *p) {  // nothing to decode
                *close = 0;
                value = p + 1;
                p = close + 1;
            } else {
                char mode = entry && declared_tokenized(entry, attr) ? '*' : ' ';
                p = read_value(p, mode, &value, &heap);
                if (!p) {
                    drop_attributes();
                    return false;
                }
            }
        }
        attrs_.push(attr);
        attrs_.push(value);
        owners_.push(char(heap ? kValueOwned : kBorrowed));
        if (heap) root_->tags_plain = false;
        while (has_class(*p, kXmlSpace))
            p++;
    }
    return true;
}

char* Parser::read_value(char* p, char mode, char** value, bool* heap) {
    char quote = *p;
    char* v = p + 1;
    char* close;
    if (mode == ' ' && !has_declared_entities(root_)) {
        size_t len = 0;
        close = scan_value(v, quote, last_ + 1, &len);
        if (*close == quote)
            v[len] = 0;
        else
            close = nullptr;
    } else {
        close = strchr(v, quote);
        if (close) {
            *close = 0;
            v = decode(v, root_->entities, mode, budget_);
        }
    }
    if (!close) {
        xtree_err(root_, p, "missing %c", quote);
        return nullptr;
    }
    *value = v;
    *heap = v != p + 1;
    return close + 1;
}

char** Parser::take_attributes() {
    size_t count = owners_.size();
    size_t words = 2 * count + 3;  // list kind, pairs, null, ownership text
    auto** block = static_cast<char**>(page_alloc(root_, words * sizeof(char*) + count + 1, 8));
    block[0] = reinterpret_cast<char*>(kPageList);
    char** list = block + 1;
    char* owners = reinterpret_cast<char*>(block + words);
    for (size_t i = 0; i < count; i++) {  // a few pairs: a loop beats a call to memcpy
        list[2 * i] = attrs_[2 * i];
        list[2 * i + 1] = attrs_[2 * i + 1];
        owners[i] = owners_[i];
    }
    list[2 * count] = nullptr;
    owners[count] = 0;
    list[2 * count + 1] = owners;
    attrs_.resize_down(0);
    owners_.resize_down(0);
    return list;
}

void Parser::drop_attributes() {
    for (size_t i = 0; i < owners_.size(); i++)
        if (owners_[i] & kValueOwned) free(attrs_[2 * i + 1]);
    attrs_.resize_down(0);
    owners_.resize_down(0);
}

}  // namespace xtree_impl
