// The writer: compact XML with each tag's text and subtags interleaved by offset, declared
// attribute defaults written out, and a document's processing instructions around the root.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_first_of_name.h"
#include "storage/xtree_internal.h"
#include "storage/xtree_parser.h"
#include "storage/xtree_writer.h"

using namespace xtree_impl;

namespace {

void put_attribute(Writer& w, const char* name, const char* value) {
    w.put(' ');
    w.put(name);
    w.put("=\"", 2);
    w.escaped(value, size_t(-1), kAttributeEscapes);
    w.put('"');
}

// Own attributes in list order, then the declared defaults the tag does not set itself; of
// each name only the first is written, as lookups find only it (a default declared without a
// value is passed over, and hides later declarations of its name).
void put_attributes(Writer& w, char** list, char** entry) {
    constexpr size_t kFew = 16;
    size_t few = 0;
    while (few <= kFew && list[2 * few])
        few++;
    if (!entry && few <= kFew) {  // the usual tag: a few attributes, none declared
        for (size_t i = 0; i < few; i++) {
            bool first = true;
            for (size_t j = 0; j < i && first; j++)
                first = strcmp(list[2 * j], list[2 * i]) != 0;
            if (first) put_attribute(w, list[2 * i], list[2 * i + 1]);
        }
        return;
    }
    size_t own = attr_count(list), declared = 0;
    while (entry && entry[1 + 3 * declared])
        declared++;
    auto name = [&](size_t i) { return i < own ? list[2 * i] : entry[1 + 3 * (i - own)]; };
    FirstOfName first(own + declared, name);
    for (size_t i = 0; i < own; i++)
        if (first[i]) put_attribute(w, list[2 * i], list[2 * i + 1]);
    for (size_t j = 0; j < declared; j++)
        if (first[own + j] && entry[2 + 3 * j])
            put_attribute(w, entry[1 + 3 * j], entry[2 + 3 * j]);
}

void put_start_tag(Writer& w, xtree_t tag, char*** defaults) {
    w.put('<');
    w.put(tag->name);
    char** entry = defaults && defaults[0] ? defaults_entry(defaults, tag->name) : nullptr;
    if (tag->attributes[0] || entry) put_attributes(w, tag->attributes, entry);
    w.put('>');
}

void put_end_tag(Writer& w, xtree_t tag) {
    w.put("</", 2);
    w.put(tag->name);
    w.put('>');
}

// One chain being written: the parent's text around it and where the next stretch starts.
struct Level {
    xtree_t next;   // next tag of the chain to write; null when done
    xtree_t owner;  // the tag whose subtags these are; null at the top
    const char* text;
    size_t text_len;
    size_t start;
};

// Instructions recorded before the root (skip '>') or after it (skip '<').
void put_instructions(Writer& w, xtree_root_t root, char skip, bool before) {
    char*** table = root->instructions;
    for (size_t i = 0; table[i]; i++) {
        size_t count = 0;
        while (table[i][count + 1])
            count++;
        const char* positions = table[i][count + 2];
        for (size_t j = 0; j < count; j++) {
            if (positions[j] == skip) continue;
            const char* text = table[i][j + 1];
            if (!before) w.put('\n');
            w.put("<?", 2);
            w.put(table[i][0]);
            if (*text) w.put(' ');
            w.put(text);
            w.put("?>", 2);
            if (before) w.put('\n');
        }
    }
}

}  // namespace

char* xtree_ampencode(const char* s, size_t len, char** dst, size_t* dlen, size_t* max,
                      short attr) {
    Writer w(dst, dlen, max);
    w.escaped(s, len, attr ? kAttributeEscapes : kContentEscapes);
    w.put_back();
    return *dst;
}

char* xtree_toxml_r(xtree_t tag, char** s, size_t* len, size_t* max, size_t start, char*** attr) {
    if (!tag) return *s;
    Writer w(s, len, max);
    const char* top_text = tag->parent ? tag->parent->text : "";
    SmallStack<Level, 32> levels;
    levels.push(Level{tag, nullptr, top_text, strlen(top_text), start});
    while (!levels.empty()) {
        Level& level = levels.back();
        xtree_t t = level.next;
        if (!t) {  // the chain is done: the rest of the parent's text, then its end tag
            if (level.text_len > level.start)
                w.escaped(level.text + level.start, level.text_len - level.start, kContentEscapes);
            xtree_t owner = level.owner;
            levels.resize_down(levels.size() - 1);
            if (owner) put_end_tag(w, owner);
            continue;
        }
        size_t upto = std::min(t->offset, level.text_len);
        if (upto > level.start)
            w.escaped(level.text + level.start, upto - level.start, kContentEscapes);
        level.start = upto;
        level.next = t->ordered;
        put_start_tag(w, t, attr);
        if (t->child) {
            levels.push(Level{t->child, t, t->text, strlen(t->text), 0});
        } else {
            if (*t->text) w.escaped(t->text, size_t(-1), kContentEscapes);
            put_end_tag(w, t);
        }
    }
    w.put_back();
    return *s;
}

char* xtree_toxml(xtree_t tag) {
    size_t len = 0, max = 1024;
    char* s = static_cast<char*>(malloc(max));
    s[0] = 0;
    if (!tag || !tag->name) return static_cast<char*>(realloc(s, 1));
    xtree_root_t root = root_of(tag);
    char*** defaults = root ? root->defaults : nullptr;
    bool whole = !tag->parent && root;
    if (whole) {
        Writer w(&s, &len, &max);
        put_instructions(w, root, '>', true);
        w.put_back();
    }
    xtree_t parent = tag->parent, ordered = tag->ordered;
    tag->parent = tag->ordered = nullptr;
    xtree_toxml_r(tag, &s, &len, &max, 0, defaults);
    tag->parent = parent;
    tag->ordered = ordered;
    if (whole) {
        Writer w(&s, &len, &max);
        put_instructions(w, root, '<', false);
        w.put_back();
    }
    return static_cast<char*>(realloc(s, len + 1));
}
