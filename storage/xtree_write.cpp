// The writer: compact XML with each tag's text and subtags interleaved by offset, declared
// attribute defaults written out, and a document's processing instructions around the root.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"
#include "storage/xtree_parser.h"
#include "storage/xtree_writer.h"

using namespace xtree_impl;

namespace {

// Whether list[2 * i] is the first attribute of its name.
bool first_of_name(char** list, size_t i) {
    for (size_t j = 0; j < i; j++)
        if (strcmp(list[2 * j], list[2 * i]) == 0) return false;
    return true;
}

bool sets_attribute(char** list, const char* name) {
    for (size_t i = 0; list[i]; i += 2)
        if (strcmp(list[i], name) == 0) return true;
    return false;
}

void put_attribute(Writer& w, const char* name, const char* value) {
    w.put(' ');
    w.put(name);
    w.put("=\"", 2);
    w.escaped(value, size_t(-1), kAttributeEscapes);
    w.put('"');
}

// Declared defaults the tag does not set itself, the first declaration of each name.
void put_defaults(Writer& w, xtree_t tag, char*** defaults) {
    char** entry = defaults_entry(defaults, tag->name);
    for (size_t j = 1; entry && entry[j]; j += 3) {
        if (!entry[j + 1] || sets_attribute(tag->attributes, entry[j])) continue;
        bool first = true;
        for (size_t k = 1; k < j && first; k += 3)
            first = strcmp(entry[k], entry[j]) != 0;
        if (first) put_attribute(w, entry[j], entry[j + 1]);
    }
}

void put_start_tag(Writer& w, xtree_t tag, char*** defaults) {
    w.put('<');
    w.put(tag->name);
    char** list = tag->attributes;
    for (size_t i = 0; list[2 * i]; i++)
        if (first_of_name(list, i)) put_attribute(w, list[2 * i], list[2 * i + 1]);
    if (defaults && defaults[0]) put_defaults(w, tag, defaults);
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
