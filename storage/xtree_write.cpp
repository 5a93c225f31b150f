// The writer: compact XML with each tag's text and subtags interleaved by offset, declared
// attribute defaults written out, and a document's processing instructions around the root.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "storage/xtree_internal.h"
#include "storage/xtree_parser.h"
#include "storage/xtree_writer.h"

using namespace xtree_impl;

namespace {

// Attribute names one tag has already written or passed over. Tags have a handful of attributes,
// compared directly; a tag with many (a hand-edited save file, say) gets a hash set, so that
// writing stays linear in its attributes.
class SeenNames {
public:
    bool contains(const char* name) const {
        if (!set_.empty()) return set_.count(name) != 0;
        for (size_t i = 0; i < listed_; i++)
            if (strcmp(list_[i], name) == 0) return true;
        return false;
    }
    void add(const char* name) {
        if (set_.empty() && listed_ < kListed) {
            list_[listed_++] = name;
            return;
        }
        if (set_.empty()) set_.insert(list_, list_ + listed_);
        set_.insert(name);
    }

private:
    static constexpr size_t kListed = 16;
    const char* list_[kListed];
    size_t listed_ = 0;
    std::unordered_set<std::string_view> set_;
};

void put_attribute(Writer& w, const char* name, const char* value) {
    w.put(' ');
    w.put(name);
    w.put("=\"", 2);
    w.escaped(value, size_t(-1), kAttributeEscapes);
    w.put('"');
}

// Declared defaults the tag does not set itself: the first declaration of each name, when it
// has a value (lookups find only that one).
void put_defaults(Writer& w, xtree_t tag, char*** defaults, SeenNames& seen) {
    char** entry = defaults_entry(defaults, tag->name);
    for (size_t j = 1; entry && entry[j]; j += 3) {
        if (seen.contains(entry[j])) continue;
        seen.add(entry[j]);
        if (entry[j + 1]) put_attribute(w, entry[j], entry[j + 1]);
    }
}

// Of two attributes with the same name only the first is written, as lookups find only it.
void put_start_tag(Writer& w, xtree_t tag, char*** defaults) {
    w.put('<');
    w.put(tag->name);
    char** list = tag->attributes;
    SeenNames written;
    for (size_t i = 0; list[2 * i]; i++) {
        if (written.contains(list[2 * i])) continue;
        written.add(list[2 * i]);
        put_attribute(w, list[2 * i], list[2 * i + 1]);
    }
    if (defaults && defaults[0]) put_defaults(w, tag, defaults, written);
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
