// The parser's entry points and its common path, kept together so that it compiles into one
// tight loop: start tags, end tags and character content. Each new tag is linked in at the
// tails of its parent's chains, so appends cost the same however many subtags the parent
// already has. Attributes, other markup and declared entities live in the other
// xtree_parse_*.cpp files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/xtree_parser.h"
#include "storage/xtree_scan.h"

using namespace xtree_impl;

namespace {

constexpr size_t kBaseBudget = size_t(1) << 20;
// Subtag names under one tag that are searched as they come; a tag with more has its
// subtags grouped by name when it closes.
constexpr size_t kGroupsSearched = 32;

// The first page lives in the root's own allocation; a save file fits in it.
size_t first_page_size(size_t len) {
    return std::clamp<size_t>(len * 4, 2048, 65536);
}

}  // namespace

namespace xtree_impl {

Parser::Parser(xtree_root_t root, char* text, size_t len)
    : root_(root),
      text_(text),
      last_(text + len - 1),
      end_byte_(*last_),
      budget_{kBaseBudget + 8 * len} {
    *last_ = 0;
}

Parser::~Parser() {
    drop_attributes();
}

XTREE_HOT char* Parser::start_tag(char* p) {
    if (!current_ && root_->xml.name) return fail(p - 1, "markup outside of root element");
    char* name = p;
    p = skip_until(p, kNameStop);
    size_t len = size_t(p - name);
    uint64_t key = name_key(name, len);  // before the terminators land in those bytes
    if (has_class(*p, kXmlSpace))
        while (is_c_space(*p))
            *p++ = 0;
    char** attributes = XTREE_NIL;
    if (*p != '>') {                      // the common case: straight to the end of the tag
        if (!has_class(*p, kNameStop)) {  // white space is gone: not '/', '>' or the end
            if (!read_attributes(p, name)) return nullptr;
            attributes = take_attributes();
        }
    }
    bool closes = *p == '/';
    if (closes) *p++ = 0;
    if (*p != '>' && !end_is_gt(p)) {
        xtree_free_attr(attributes);
        return fail(p, "missing >");
    }
    char* next = close_at(p);
    open_tag(name, key, len, attributes, closes);
    return next;
}

XTREE_HOT char* Parser::end_tag(char* p) {
    char* name = p + 1;
    char* q;
    if (current_ && matches_open_name(name)) {
        q = name + current_->name_len;
    } else {  // not the open tag's name: read it whole for the message
        q = skip_until(name, kEndNameStop);
        if (!*q && !end_is_gt(q)) return fail(q, "missing >");
        *q = 0;
        return fail(p - 1, "unexpected closing tag </%s>", name);
    }
    if (!*q && !end_is_gt(q)) return fail(q, "missing >");
    char stop = *q;
    *q = 0;
    close_tag();
    if (stop == '>') return q + 1;
    if (!stop) return q;
    q++;
    while (has_class(*q, kXmlSpace))
        q++;
    return close_at(q);
}

// Whether the text at `name` is the open tag's name followed by a byte that ends an end
// tag's name; compared through the name's key, without scanning it first.
XTREE_HOT bool Parser::matches_open_name(const char* name) const {
    size_t len = current_->name_len;
    if (len >= size_t(last_ + 1 - name)) return false;  // the text ends before the name does
    return same_name(current_->key, len, current_->tag->name, name_key(name, len), len, name) &&
           has_class(name[len], kEndNameStop);
}

XTREE_HOT void Parser::open_tag(char* name, uint64_t key, size_t len, char** attributes,
                                bool closes) {
    xtree_t tag;
    if (!current_) {  // the first start tag names the root record
        tag = &root_->xml;
        tag->name = name;
        tag->attributes = attributes;
    } else {
        tag = static_cast<xtree_t>(page_alloc(root_, sizeof(xtree), alignof(xtree)));
        tag->name = name;
        tag->attributes = attributes;
        tag->text = empty_text;
        tag->next = tag->sibling = tag->ordered = tag->child = nullptr;
        tag->flags = 0;
        tag->kind = kPageTag;
        append_child(*current_, tag, key, len);  // sets offset and parent
        if (closes) return;
    }
    Frame& f = frames_.emplace();
    f.tag = tag;
    f.key = key;
    f.name_len = len;
    f.text_len = 0;
    f.first.text = nullptr;
    f.joined = nullptr;
    f.joined_size = 0;
    f.groups_begin = groups_.size();
    f.last_group = SIZE_MAX;
    f.last_child = nullptr;
    f.name_bits[0] = f.name_bits[1] = 0;
    f.grouped_at_close = false;
    current_ = &f;
    if (closes) close_tag();
}

XTREE_HOT void Parser::close_tag() {
    end_frame(*current_);
    groups_.resize_down(current_->groups_begin);
    pop_frame();
}

XTREE_HOT void Parser::append_child(Frame& f, xtree_t tag, uint64_t key, size_t len) {
    tag->offset = f.text_len;
    tag->parent = f.tag;
    xtree_t previous = f.last_child;
    if (previous)
        previous->ordered = tag;
    else
        f.tag->child = tag;
    f.last_child = tag;
    if (f.grouped_at_close) {  // it has subtags: previous is one
        previous->sibling = tag;
        add_pending(f, tag, uint32_t(whole_name_hash(key, len, tag->name) >> 32));
        return;
    }

    size_t gi = f.last_group;
    uint64_t hash = name_hash(key, len);
    uint64_t& filter = filter_word(f, hash);
    uint64_t bit = filter_bit(hash);
    if (!(filter & bit)) {
        gi = groups_.size();  // a name not seen under this tag yet
        filter |= bit;
    } else {
        const Group& last = groups_[gi];
        if (!same_name(last.key, last.len, last.first->name, key, len, tag->name))
            gi = find_group(f, key, len, tag->name);
    }
    if (gi < groups_.size()) {
        groups_[gi].last->next = tag;
        groups_[gi].last = tag;
    } else if (gi - f.groups_begin == kGroupsSearched) {
        return group_at_close(f);
    } else {
        if (groups_.size() > f.groups_begin) groups_.back().first->sibling = tag;
        Group& g = groups_.emplace();
        g.key = key;
        g.len = len;
        g.first = g.last = tag;
    }
    f.last_group = gi;
}

XTREE_HOT char* Parser::content(char* p) {
    if (*p == '<') return p;  // nothing between two tags
    if (!current_) return p + strcspn(p, "<");
    if (has_declared_entities(root_)) return content_with_entities(p);
    char* stop = p;  // short texts are common: a few bytes first, then 16 at a time
    if (!has_class(stop[0], kTextStop) && !has_class(stop[1], kTextStop) &&
        !has_class(stop[2], kTextStop))
        stop = skip_text(p + 3, last_ + 1);
    else
        stop = skip_until(p, kTextStop);
    size_t len = size_t(stop - p);
    if (*stop != '<' && *stop) stop = scan_text(p, last_ + 1, &len);
    if (*stop == '<' && len) add_run(p, len, false);
    return stop;
}

void Parser::run() {
    char* p = skip_text(text_, last_ + 1);
    while (*p && *p != '<')
        p = skip_text(p + 1, last_ + 1);  // past '&' and CR
    if (*p != '<') {
        fail(p, "root tag missing");
        return finish();
    }
    for (;;) {
        char c = p[1];
        if (has_class(c, kStartChar))
            p = start_tag(p + 1);
        else if (c == '/')
            p = end_tag(p + 1);
        else
            p = markup(p + 1);
        if (!p) return finish();
        p = content(p);
        if (*p != '<') break;
    }
    if (!root_->xml.name)
        fail(p, "root tag missing");
    else if (current_)
        fail(p, "unclosed tag <%s>", current_->tag->name);
    finish();
}

}  // namespace xtree_impl

xtree_t xtree_parse_str(char* s, size_t len) {
    xtree_root_t root = new_root(nullptr, first_page_size(len));
    root->source = s;
    if (len && (uint8_t(s[0]) == 0xFE || uint8_t(s[0]) == 0xFF))
        root->utf8 = xtree_str2utf8(&s, &len);
    if (len == 0) return xtree_err(root, nullptr, "root tag missing");
    root->work_start = s;
    root->work_end = s + len;
    Parser(root, s, len).run();
    return &root->xml;
}

xtree_t xtree_create_with_buf(char* buf, size_t len, bool* failed) {
    xtree_t doc = xtree_parse_str(buf, len);
    auto* root = reinterpret_cast<xtree_root_t>(doc);
    root->owns_source = -1;
    printf("xml error: =%s \n", root->error);
    if (failed) *failed = root->error[0] != 0;
    return doc;
}

xtree_t xtree_parse_fp(FILE* fp) {
    constexpr size_t kChunk = 1024;
    size_t len = 0, size = kChunk;
    char* buf = static_cast<char*>(malloc(size));
    for (size_t n; fp && (n = fread(buf + len, 1, kChunk, fp)) > 0;) {
        len += n;
        if (size - len < kChunk) {
            size *= 2;
            buf = static_cast<char*>(realloc(buf, size));
        }
    }
    xtree_t doc = xtree_parse_str(buf, len);
    reinterpret_cast<xtree_root_t>(doc)->owns_source = -1;
    return doc;
}
