// The XML tree every document of the game is held in: tag and root records, the in-place
// parser, lookups, editing, and the writer. Plain free functions with the xtree_ prefix; a
// failed lookup gives a null tag, nothing throws.
//
// Memory: a parsed document carves its tags and attribute lists from pages it owns, so a
// parsed tag lives no longer than its document (its name points into the parsed text
// anyway). Hand over ownership only through xtree_set_flag and xtree_set_attr: freeing an
// unedited parsed document frees its pages without visiting every tag. Attribute lists
// carry a hidden word before their first entry; free them with xtree_free_attr only.
//
// Where the pieces are: records, pages and freeing (xtree_record.cpp), insertion
// (xtree_insert.cpp), parser (xtree_parse*.cpp, xtree_scan.cpp, xtree_decode.cpp,
// xtree_dtd.cpp, xtree_instruction.cpp), lookups (xtree_lookup.cpp), editing
// (xtree_edit.cpp, xtree_cut.cpp), writer (xtree_write.cpp, xtree_writer.h).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

typedef struct xtree* xtree_t;
typedef struct xtree_root* xtree_root_t;

// Ownership bits of xtree::flags.
enum : short {
    XTREE_OWNS_NAME = 0x80,   // the tag frees `name`
    XTREE_OWNS_TEXT = 0x40,   // the tag frees `text`
    XTREE_TAKES_ATTR = 0x20,  // the next xtree_set_attr takes ownership of its name and value
};

// Ownership bytes of an attribute list's ownership text (one byte per attribute).
enum : char {
    XTREE_ATTR_NAME_OWNED = char(0x80),
    XTREE_ATTR_VALUE_OWNED = 0x40,
    XTREE_ATTR_BORROWED = 0x20,  // a space: owns neither
};

// One tag. Every field up to `flags` is the record callers read; `kind` is bookkeeping.
struct xtree {
    char* name;          // tag name; owned only with XTREE_OWNS_NAME
    char** attributes;   // name, value, name, value, ..., null, ownership text; or XTREE_NIL
    char* text;          // character content, never null; owned only with XTREE_OWNS_TEXT
    size_t offset;       // length of the parent's text when this tag was inserted
    xtree_t next;        // next tag of the same name under the same parent
    xtree_t sibling;     // first tag of the next distinct name under the same parent
    xtree_t ordered;     // next tag under the same parent, in document order
    xtree_t child;       // first subtag in document order
    xtree_t parent;      // enclosing tag; null for the root
    short flags;         // XTREE_OWNS_NAME | XTREE_OWNS_TEXT | XTREE_TAKES_ATTR
    unsigned char kind;  // how the record was allocated (private)
};

struct xtree_pages;  // the document's record pages (private)

// A whole document: the root tag followed by the document's data.
struct xtree_root {
    struct xtree xml;           // the root tag; `parent` is null
    xtree_t current;            // tag receiving content while parsing; null once the root closed
    char* source;               // the buffer given to the parser
    long owns_source;           // -1 when the document frees `source`, else 0
    char* utf8;                 // owned UTF-8 copy of a UTF-16 input, else null
    char* work_start;           // first byte of the text actually parsed (source or utf8)
    char* work_end;             // one past its last byte
    char** entities;            // pairs of ("name;", replacement), null-terminated
    char*** defaults;           // per tag name: name, (attr, default or null, kind)..., null
    char*** instructions;       // per target: target, texts..., null, position text ('<' or '>')
    short standalone;           // 1 when the declaration says standalone="yes"
    char error[128];            // "[error near line %d]: ..."; empty when the parse succeeded
    struct xtree_pages* pages;  // record pages owned by the document (private)
    char* entity_copy[11];      // the document's copy of the predefined entities (private)
    bool tags_plain;  // every tag below the root lives in the pages and owns nothing (private)
};

// The shared, read-only empty list: a tag without attributes, an empty table. Never freed.
extern char** const XTREE_NIL;

// --- Parsing and documents ----------------------------------------------------------------

// Parses `len` bytes of `s` in place; always returns a root record. On failure its error is
// set and the tree holds what was read before the fault. The buffer must outlive the tree.
xtree_t xtree_parse_str(char* s, size_t len);
// xtree_parse_str, then the document owns `buf` (malloc'd); prints "xml error: =%s \n" with
// the error text to standard output and stores into *failed (when given) whether it failed.
xtree_t xtree_create_with_buf(char* buf, size_t len, bool* failed);
// Reads the whole stream and parses it; the document owns the bytes.
xtree_t xtree_parse_fp(FILE* fp);
// A fresh document whose root tag has the given name (borrowed, may be null).
xtree_t xtree_new(const char* name);

// --- Building -------------------------------------------------------------------------------

// A new empty tag named `name` (borrowed) under `parent` at `offset`; null for a null parent.
xtree_t xtree_add_child(xtree_t parent, const char* name, size_t offset);
// Links `tag` into the parent's chains at `offset`, keeping every chain in document order.
xtree_t xtree_insert(xtree_t tag, xtree_t parent, size_t offset);

// --- Lookups --------------------------------------------------------------------------------

// First subtag with that exact name, or null.
xtree_t xtree_child(xtree_t tag, const char* name);
// Follows `next` idx times; null when the chain ends first or idx is negative.
xtree_t xtree_idx(xtree_t tag, int idx);
// Like xtree_idx, but gives the last tag of the chain when it ends first (or idx < 0).
xtree_t xtree_idx_or_last(xtree_t tag, int idx);
// The tag's attribute value, else the DTD default for this tag name, else null.
const char* xtree_attr(xtree_t tag, const char* name);
// Path lookup over pairs (const char* name, int index) ended by a null or empty name; a
// negative index stops there. Pass the terminator as (const char*)nullptr or "".
xtree_t xtree_get(xtree_t tag, ...);
xtree_t xtree_vget(xtree_t tag, va_list ap);
// Null-terminated texts of the processing instructions for `target`; XTREE_NIL when none.
const char** xtree_pi(xtree_t tag, const char* target);
// The document's error text; the empty text for a null tag.
const char* xtree_error(xtree_t tag);

// --- Freeing --------------------------------------------------------------------------------

// Frees the tag, its subtree and every later tag of its ordered chain; a parentless tag also
// frees its document's data. Cut a tag out first to free it alone.
void xtree_free(xtree_t tag);
// Frees an attribute list with the names and values its ownership text marks as owned.
void xtree_free_attr(char** attr);
// True only for the byte 0x08, which decoding turns into a space in attribute values.
bool is_space(char c);

// --- Editing --------------------------------------------------------------------------------

// Replaces the text (freeing an owned old one); the new text is borrowed until the caller
// sets XTREE_OWNS_TEXT.
xtree_t xtree_set_txt(xtree_t tag, const char* txt);
// ORs bits into the tag's flags.
xtree_t xtree_set_flag(xtree_t tag, short flag);
// Sets, adds or (with a null value) removes an attribute.
xtree_t xtree_set_attr(xtree_t tag, const char* name, const char* value);
// Unlinks the tag from its parent's chains; it keeps `parent` and its subtree.
xtree_t xtree_cut(xtree_t tag);

// --- Writing --------------------------------------------------------------------------------

// The tag and its subtree as compact XML (with the document's instructions for a root);
// a malloc'd text the caller frees. Empty for a null or nameless tag.
char* xtree_toxml(xtree_t tag);
// Appends the tag, its subtree and its later ordered siblings, each preceded by the stretch
// of the parent's text before it, to the growing buffer *s (*len used, *max capacity).
char* xtree_toxml_r(xtree_t tag, char** s, size_t* len, size_t* max, size_t start, char*** attr);
// Appends `s` escaped (attr != 0: as an attribute value) up to `len` bytes or its
// terminator; a len of (size_t)-1 means up to the terminator.
char* xtree_ampencode(const char* s, size_t len, char** dst, size_t* dlen, size_t* max, short attr);
