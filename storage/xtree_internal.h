// Internals shared by the tree's source files: how records and attribute lists are
// allocated, the document's pages, and the parser's steps.
#pragma once

#include <bit>
#include <cstdint>

#include "storage/xtree.h"

namespace xtree_impl {

// xtree::kind: who frees the record.
enum RecordKind : unsigned char {
    kHeapTag = 0,  // malloc'd alone (xtree_add_child, or a zeroed record made by a caller)
    kPageTag = 1,  // carved from the document's pages by the parser; freed with them
    kRoot = 2,     // an xtree_root
};

// Attribute lists carry one hidden word before their first entry telling how they were
// allocated, so that lists carved from a document page are never handed to free().
enum ListKind : uintptr_t { kHeapList = 0, kPageList = 1, kNilList = 2 };

inline ListKind list_kind(char** list) {
    return ListKind(uintptr_t(list[-1]));
}
// Number of name/value pairs of an attribute list.
size_t attr_count(char** list);
// The ownership text of an attribute list with `count` pairs.
inline char*& attr_owners(char** list, size_t count) {
    return list[2 * count + 1];
}

}  // namespace xtree_impl

// A block of memory owned by a document; records and lists are carved from it.
struct xtree_pages {
    xtree_pages* prev;
    size_t size;
    size_t used;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

namespace xtree_impl {

// Carves `n` bytes aligned to `align` from the document's pages.
void* page_alloc_fresh(xtree_root_t root, size_t n);
inline void* page_alloc(xtree_root_t root, size_t n, size_t align) {
    xtree_pages* page = root->pages;
    if (page) {
        size_t at = (page->used + align - 1) & ~(align - 1);
        if (at + n <= page->size) {
            page->used = at + n;
            return page->data() + at;
        }
    }
    return page_alloc_fresh(root, n);
}
// A root record with a first page of about `hint` bytes in the same allocation.
xtree_root_t new_root(const char* name, size_t hint);
// Frees what an xtree_root holds besides its tags (entities, defaults, instructions,
// buffers, pages) and the record itself.
void free_root_data(xtree_root_t root);

// Whether p points into the text the parser worked on (which the document does not free
// piece by piece).
inline bool in_work_text(xtree_root_t root, const char* p) {
    return root->work_start && p >= root->work_start && p < root->work_end;
}

// Whether a DTD declared entities beyond the five predefined ones.
inline bool has_declared_entities(xtree_root_t root) {
    return root->entities[10] != nullptr;
}

// The shared empty text every tag without content points at.
extern char empty_text[1];

// Follows `parent` to the top; null unless the top is a root record.
xtree_root_t root_of(xtree_t tag);
// Notes that the tags of the document holding `tag` may own memory or live on the heap, so
// freeing it must visit every tag.
void mark_edited(xtree_t tag);
// The defaults entry (name, triples..., null) for a tag name, or null.
char** defaults_entry(char*** defaults, const char* tag_name);
// Tables of entries keyed by their first text (defaults, instructions): the index of the
// entry for `key`, or of the terminating null; appending returns the new entry's index.
size_t find_entry(char*** table, const char* key);
size_t append_entry(char***& table, char** entry);

// Lexical classes of the parser and writer.
inline bool is_c_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Appends `c` as UTF-8 (the extended form for values above 0x10FFFF); returns the end.
inline char* put_utf8(char* out, unsigned long c) {
    if (c < 0x80) {
        *out++ = char(c);
        return out;
    }
    int follow = (int(std::bit_width(c)) - 2) / 5;
    *out++ = char((0xFF << (7 - follow)) | (c >> (6 * follow)));
    while (follow--)
        *out++ = char(0x80 | ((c >> (6 * follow)) & 0x3F));
    return out;
}

inline int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "&#x...;" or "&#...;" at p: its value (0 when it is not a valid reference, or too
// large for the 6-byte form) and its length through `len`.
inline unsigned long read_char_ref(const char* p, size_t* len) {
    const char* q = p + 2;
    int base = 10;
    if (*q == 'x') {
        base = 16;
        q++;
    }
    unsigned long value = 0;
    bool too_large = false;
    for (;; q++) {
        int d = base == 16 ? hex_value(*q) : (*q >= '0' && *q <= '9' ? *q - '0' : -1);
        if (d < 0) break;
        value = value * base + d;
        if (value > 0x7FFFFFFFul) {
            too_large = true;
            value = 0x7FFFFFFFul;
        }
    }
    if (*q != ';' || value == 0 || too_large) return 0;
    *len = size_t(q + 1 - p);
    return value;
}

// Turns CR LF and lone CRs of s[0..n) into LF in place; returns the new length.
size_t join_line_ends(char* s, size_t n);

// How much entity expansion a parse may still do (bytes produced); guards against
// exponential entity definitions.
struct ExpansionBudget {
    size_t left;
};

// xtree_decode with an explicit expansion budget.
char* decode(char* s, char** ent, char mode, ExpansionBudget& budget);

}  // namespace xtree_impl

// --- Parser steps ---------------------------------------------------------------------------

// Decodes line ends, character and entity references of the text in place (or into a
// malloc'd copy it returns when a replacement lengthens the text). Modes: '&' character
// content, 'c' CDATA, ' ' attribute value, '*' non-CDATA attribute value, '%' DTD value.
char* xtree_decode(char* s, char** ent, char mode);
// Converts a UTF-16 buffer (byte-order mark first) to a malloc'd UTF-8 copy; *s and *len
// then describe the copy, which is also returned.
char* xtree_str2utf8(char** s, size_t* len);
// Records an error near `pos` (line 1 when null) in the root; returns the root.
xtree_t xtree_err(xtree_root_t root, const char* pos, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Records a processing instruction body of `len` bytes.
void xtree_proc_inst(xtree_root_t root, char* s, size_t len);
// Reads an internal DTD subset of `len` bytes; false when it recorded an error.
bool xtree_internal_dtd(xtree_root_t root, char* s, size_t len,
                        xtree_impl::ExpansionBudget& budget);
// False when the value `s` of entity `name` ("name;") refers back to it through `ent`.
bool xtree_ent_ok(const char* name, const char* s, char** ent, char ref);
