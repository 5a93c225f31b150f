// Start and end tags while parsing: names, attributes with their decoding mode, and linking
// each new tag in at the tails of its parent's chains, so appends cost the same however many
// subtags the parent already has.
#include <cstring>

#include "storage/xtree_parser.h"
#include "storage/xtree_scan.h"

namespace xtree_impl {

namespace {

constexpr uint8_t kBorrowed = XTREE_ATTR_BORROWED;
constexpr uint8_t kValueOwned = XTREE_ATTR_VALUE_OWNED;

uint64_t name_key(const char* name, size_t len) {
    uint64_t key = 0;
    memcpy(&key, name, len < 8 ? len : 8);
    return key;
}

bool same_group(const Group& g, uint64_t key, size_t len, const char* name) {
    return g.key == key && g.len == len &&
           (len <= 8 || memcmp(g.first->name + 8, name + 8, len - 8) == 0);
}

// Whether the defaults entry declares `attr` with a type other than CDATA.
bool declared_tokenized(char** entry, const char* attr) {
    for (size_t j = 1; entry[j]; j += 3)
        if (strcmp(entry[j], attr) == 0) return entry[j + 2][0] == '*';
    return false;
}

}  // namespace

char* Parser::start_tag(char* p) {
    char* name = p;
    p = skip_until(p, kNameStop);
    size_t len = size_t(p - name);
    if (is_xml_ws(*p))
        while (is_c_space(*p))
            *p++ = 0;
    char** attributes = XTREE_NIL;
    if (*p && *p != '/' && *p != '>') {
        if (!read_attributes(p, name)) return nullptr;
        attributes = take_attributes();
    }
    bool closes = *p == '/';
    if (closes) *p++ = 0;
    if (*p != '>' && !end_is_gt(p)) {
        xtree_free_attr(attributes);
        return fail(p, "missing >");
    }
    char* next = close_at(p);
    open_tag(name, len, attributes, closes);
    return next;
}

bool Parser::read_attributes(char*& p, const char* tag_name) {
    char** entry = defaults_entry(root_->defaults, tag_name);
    while (*p && *p != '/' && *p != '>') {
        char* attr = p;
        p = skip_until(p, kAttrNameStop);
        if (*p == '=' || is_xml_ws(*p)) {
            *p++ = 0;
            while (*p == '=' || is_xml_ws(*p))
                p++;
        }
        char* value = empty_text;
        bool heap = false;
        if (*p == '"' || *p == '\'') {
            char mode = entry && declared_tokenized(entry, attr) ? '*' : ' ';
            p = read_value(p, mode, &value, &heap);
            if (!p) {
                drop_attributes();
                return false;
            }
        }
        attrs_.push(attr);
        attrs_.push(value);
        owners_.push(char(heap ? kValueOwned : kBorrowed));
        while (is_xml_ws(*p))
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
        close = scan_value(v, quote, &len);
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
    memcpy(list, attrs_.data(), 2 * count * sizeof(char*));
    list[2 * count] = nullptr;
    char* owners = reinterpret_cast<char*>(block + words);
    memcpy(owners, owners_.data(), count);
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

char* Parser::end_tag(char* p) {
    char* name = p + 1;
    char* q = skip_until(name, kEndNameStop);
    if (!*q && !end_is_gt(q)) return fail(q, "missing >");
    char stop = *q;
    *q = 0;
    if (!has_current() || strcmp(frames_.back().tag->name, name) != 0)
        return fail(p - 1, "unexpected closing tag </%s>", name);
    close_tag();
    if (stop == '>') return q + 1;
    if (!stop) return q;
    q++;
    while (is_xml_ws(*q))
        q++;
    return close_at(q);
}

void Parser::open_tag(char* name, size_t len, char** attributes, bool closes) {
    if (!root_->xml.name) {  // the first start tag names the root record
        root_->xml.name = name;
        root_->xml.attributes = attributes;
        if (closes) close_tag();
        return;
    }
    auto* tag = static_cast<xtree_t>(page_alloc(root_, sizeof(xtree), alignof(xtree)));
    memset(tag, 0, sizeof(xtree));
    tag->name = name;
    tag->attributes = attributes;
    tag->text = empty_text;
    tag->kind = kPageTag;
    append_child(frames_.back(), tag, len);
    if (!closes) frames_.push(Frame{tag, 0, runs_.size(), groups_.size(), SIZE_MAX, nullptr});
}

void Parser::close_tag() {
    Frame& f = frames_.back();
    finish_text(f);
    groups_.resize_down(f.groups_begin);
    frames_.resize_down(frames_.size() - 1);
}

void Parser::append_child(Frame& f, xtree_t tag, size_t len) {
    tag->offset = f.text_len;
    tag->parent = f.tag;
    if (f.last_child)
        f.last_child->ordered = tag;
    else
        f.tag->child = tag;
    f.last_child = tag;

    uint64_t key = name_key(tag->name, len);
    size_t gi = f.last_group;
    if (gi == SIZE_MAX || !same_group(groups_[gi], key, len, tag->name)) {
        gi = f.groups_begin;
        while (gi < groups_.size() && !same_group(groups_[gi], key, len, tag->name))
            gi++;
    }
    if (gi < groups_.size()) {
        groups_[gi].last->next = tag;
        groups_[gi].last = tag;
    } else {
        if (groups_.size() > f.groups_begin) groups_.back().first->sibling = tag;
        groups_.push(Group{key, len, tag, tag});
    }
    f.last_group = gi;
}

}  // namespace xtree_impl
