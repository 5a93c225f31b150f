// The writer: compact XML with each tag's text and subtags interleaved by offset, escaping
// for character content and attribute values, and a document's processing instructions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"
#include "storage/xtree_parser.h"

using namespace xtree_impl;

namespace {

constexpr size_t kStep = 1024;

// Escapes per input byte; null for a byte copied as it is.
struct Escapes {
    const char* of[256];
    constexpr explicit Escapes(bool attribute) : of() {
        of[uint8_t('&')] = "&amp;";
        of[uint8_t('<')] = "&lt;";
        of[uint8_t('>')] = "&gt;";
        of[uint8_t('\r')] = "&#xD;";
        if (attribute) {
            of[uint8_t('"')] = "&quot;";
            of[uint8_t('\n')] = "&#xA;";
            of[uint8_t('\t')] = "&#x9;";
        }
    }
};
constexpr Escapes kContentEscapes(false);
constexpr Escapes kAttributeEscapes(true);

// Output buffer: text in (*s)[0, *len), capacity *max, grown in whole steps.
struct Out {
    char** s;
    size_t* len;
    size_t* max;

    void reserve(size_t n) {
        if (*len + n <= *max) return;
        size_t grown = std::max(*max * 2, *len + n);
        grown = (grown + kStep - 1) / kStep * kStep;
        *s = static_cast<char*>(realloc(*s, grown));
        *max = grown;
    }
    void put(const char* text, size_t n) {
        reserve(n + 1);
        memcpy(*s + *len, text, n);
        *len += n;
        (*s)[*len] = 0;
    }
    void put(const char* text) { put(text, strlen(text)); }
    void escaped(const char* text, size_t n, bool attribute) {
        xtree_ampencode(text, n, s, len, max, attribute);
    }
};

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

void put_attribute(Out& out, const char* name, const char* value) {
    out.put(" ");
    out.put(name);
    out.put("=\"");
    out.escaped(value, size_t(-1), true);
    out.put("\"");
}

void put_start_tag(Out& out, xtree_t tag, char*** defaults) {
    out.put("<");
    out.put(tag->name);
    char** list = tag->attributes;
    for (size_t i = 0; list[2 * i]; i++)
        if (first_of_name(list, i)) put_attribute(out, list[2 * i], list[2 * i + 1]);
    // Declared defaults are written out explicitly, the first declaration of each name.
    char** entry = defaults_entry(defaults, tag->name);
    for (size_t j = 1; entry && entry[j]; j += 3) {
        if (!entry[j + 1] || sets_attribute(list, entry[j])) continue;
        bool first = true;
        for (size_t k = 1; k < j && first; k += 3)
            first = strcmp(entry[k], entry[j]) != 0;
        if (first) put_attribute(out, entry[j], entry[j + 1]);
    }
    out.put(">");
}

void put_end_tag(Out& out, xtree_t tag) {
    out.put("</");
    out.put(tag->name);
    out.put(">");
}

// One chain being written: the parent's text around it and where the next stretch starts.
struct Level {
    xtree_t next;   // next tag of the chain to write; null when done
    xtree_t owner;  // the tag whose subtags these are; null at the top
    const char* text;
    size_t text_len;
    size_t start;
};

void put_instructions(Out& out, xtree_root_t root, char skip, bool before) {
    char*** table = root->instructions;
    for (size_t i = 0; table[i]; i++) {
        size_t count = 0;
        while (table[i][count + 1])
            count++;
        const char* positions = table[i][count + 2];
        for (size_t j = 0; j < count; j++) {
            if (positions[j] == skip) continue;
            const char* text = table[i][j + 1];
            if (!before) out.put("\n");
            out.put("<?");
            out.put(table[i][0]);
            if (*text) out.put(" ");
            out.put(text);
            out.put("?>");
            if (before) out.put("\n");
        }
    }
}

}  // namespace

char* xtree_ampencode(const char* s, size_t len, char** dst, size_t* dlen, size_t* max,
                      short attr) {
    Out out{dst, dlen, max};
    const Escapes& escapes = attr ? kAttributeEscapes : kContentEscapes;
    const char* end = len == size_t(-1) ? nullptr : s + len;
    for (;;) {
        const char* p = s;
        while ((!end || p < end) && *p && !escapes.of[uint8_t(*p)])
            p++;
        out.put(s, size_t(p - s));
        if ((end && p >= end) || !*p) break;
        out.put(escapes.of[uint8_t(*p)]);
        s = p + 1;
    }
    out.reserve(1);
    (*dst)[*dlen] = 0;
    return *dst;
}

char* xtree_toxml_r(xtree_t tag, char** s, size_t* len, size_t* max, size_t start, char*** attr) {
    Out out{s, len, max};
    if (!tag) return *s;
    const char* top_text = tag->parent ? tag->parent->text : "";
    SmallStack<Level, 32> levels;
    levels.push(Level{tag, nullptr, top_text, strlen(top_text), start});
    while (!levels.empty()) {
        Level& level = levels.back();
        xtree_t t = level.next;
        if (!t) {
            if (level.text_len > level.start)
                out.escaped(level.text + level.start, level.text_len - level.start, false);
            xtree_t owner = level.owner;
            levels.resize_down(levels.size() - 1);
            if (owner) put_end_tag(out, owner);
            continue;
        }
        size_t upto = std::min(t->offset, level.text_len);
        if (upto > level.start) out.escaped(level.text + level.start, upto - level.start, false);
        level.start = upto;
        level.next = t->ordered;
        put_start_tag(out, t, attr);
        if (t->child) {
            levels.push(Level{t->child, t, t->text, strlen(t->text), 0});
        } else {
            out.escaped(t->text, size_t(-1), false);
            put_end_tag(out, t);
        }
    }
    return *s;
}

char* xtree_toxml(xtree_t tag) {
    size_t len = 0, max = kStep;
    char* s = static_cast<char*>(malloc(max));
    s[0] = 0;
    if (!tag || !tag->name) return static_cast<char*>(realloc(s, 1));
    xtree_root_t root = root_of(tag);
    char*** defaults = root ? root->defaults : reinterpret_cast<char***>(XTREE_NIL);
    bool whole = !tag->parent && root;
    Out out{&s, &len, &max};
    if (whole) put_instructions(out, root, '>', true);
    xtree_t parent = tag->parent, ordered = tag->ordered;
    tag->parent = tag->ordered = nullptr;
    xtree_toxml_r(tag, &s, &len, &max, 0, defaults);
    tag->parent = parent;
    tag->ordered = ordered;
    if (whole) put_instructions(out, root, '<', false);
    return static_cast<char*>(realloc(s, len + 1));
}
