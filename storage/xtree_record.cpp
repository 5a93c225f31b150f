// Tag and root records: allocation from the document's pages, new documents and tags, and
// freeing a tree with everything its flags say it owns.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

namespace {

// The hidden list-kind word, then the terminating null.
char* nil_storage[2] = {reinterpret_cast<char*>(kNilList), nullptr};

char* const kPredefinedEntities[] = {
    const_cast<char*>("lt;"),
    const_cast<char*>("&#60;"),
    const_cast<char*>("gt;"),
    const_cast<char*>("&#62;"),
    const_cast<char*>("quot;"),
    const_cast<char*>("&#34;"),
    const_cast<char*>("apos;"),
    const_cast<char*>("&#39;"),
    const_cast<char*>("amp;"),
    const_cast<char*>("&#38;"),
    nullptr,
};
constexpr size_t kPredefinedCount = 10;  // entries before the terminator

constexpr size_t kFirstPage = 4096;
constexpr size_t kLargestPage = size_t(1) << 20;

xtree_pages* inline_page(xtree_root_t root) {
    return reinterpret_cast<xtree_pages*>(root + 1);
}

void free_outside_work_text(xtree_root_t root, char* p) {
    if (p && !in_work_text(root, p)) free(p);
}

void free_entities(xtree_root_t root) {
    char** ent = root->entities;
    if (!ent) return;
    for (size_t i = kPredefinedCount; ent[i]; i += 2)
        free_outside_work_text(root, ent[i + 1]);
    if (ent != root->entity_copy) free(ent);
}

void free_defaults(xtree_root_t root) {
    char*** table = root->defaults;
    if (!table || table == reinterpret_cast<char***>(XTREE_NIL)) return;
    for (size_t i = 0; table[i]; i++) {
        for (size_t j = 1; table[i][j]; j += 3)
            free_outside_work_text(root, table[i][j + 1]);
        free(table[i]);
    }
    free(table);
}

void free_instructions(xtree_root_t root) {
    char*** table = root->instructions;
    if (!table || table == reinterpret_cast<char***>(XTREE_NIL)) return;
    for (size_t i = 0; table[i]; i++) {
        size_t j = 1;
        while (table[i][j])
            j++;
        free(table[i][j + 1]);  // the position text after the null
        free(table[i]);
    }
    free(table);
}

void free_pages(xtree_root_t root) {
    xtree_pages* keep = inline_page(root);
    for (xtree_pages* p = root->pages; p;) {
        xtree_pages* prev = p->prev;
        if (p != keep) free(p);
        p = prev;
    }
}

// Frees what the record owns; the record itself unless its page holds it.
void free_record(xtree_t tag) {
    if (tag->attributes != &nil_storage[1]) xtree_free_attr(tag->attributes);
    if (tag->flags & (XTREE_OWNS_TEXT | XTREE_OWNS_NAME)) {
        if (tag->flags & XTREE_OWNS_TEXT) free(tag->text);
        if (tag->flags & XTREE_OWNS_NAME) free(tag->name);
    }
    if (tag->kind == kHeapTag) free(tag);
}

// Frees `tag`, its subtree and its ordered successors without recursing along chains: each
// tag's subtags are spliced in front of its successors, so every record is visited once.
void free_chain(xtree_t tag) {
    while (tag) {
        xtree_t next = tag->ordered;
        if (tag->kind == kRoot) {
            // A parsed document nobody edited: every tag goes with the pages.
            if (!reinterpret_cast<xtree_root_t>(tag)->tags_plain) free_chain(tag->child);
            free_root_data(reinterpret_cast<xtree_root_t>(tag));
        } else {
            if (tag->child) {
                xtree_t last = tag->child;
                while (last->ordered)
                    last = last->ordered;
                last->ordered = next;
                next = tag->child;
            }
            free_record(tag);
        }
        tag = next;
    }
}

}  // namespace

char** const XTREE_NIL = &nil_storage[1];

namespace xtree_impl {

char empty_text[1] = {0};

size_t attr_count(char** list) {
    size_t n = 0;
    while (list[2 * n])
        n++;
    return n;
}

void* page_alloc_fresh(xtree_root_t root, size_t n) {
    xtree_pages* page = root->pages;
    size_t size = page ? page->size * 2 : kFirstPage;
    if (size > kLargestPage) size = kLargestPage;
    if (size < n) size = n;
    auto* fresh = static_cast<xtree_pages*>(malloc(sizeof(xtree_pages) + size));
    fresh->prev = page;
    fresh->size = size;
    fresh->used = n;
    root->pages = fresh;
    return fresh->data();
}

xtree_root_t new_root(const char* name, size_t hint) {
    size_t extra = hint ? sizeof(xtree_pages) + hint : 0;
    auto* root = static_cast<xtree_root_t>(malloc(sizeof(xtree_root) + extra));
    // Zero up to the error text's first byte; the rest of it and the fields after are set.
    memset(root, 0, offsetof(xtree_root, error) + 1);
    root->pages = nullptr;
    root->xml.name = const_cast<char*>(name);
    root->xml.attributes = XTREE_NIL;
    root->xml.text = empty_text;
    root->xml.kind = kRoot;
    root->current = &root->xml;
    memcpy(root->entity_copy, kPredefinedEntities, sizeof(kPredefinedEntities));
    root->entities = root->entity_copy;
    root->defaults = reinterpret_cast<char***>(XTREE_NIL);
    root->instructions = reinterpret_cast<char***>(XTREE_NIL);
    root->tags_plain = hint != 0;  // a parse; a document made by hand gets heap tags
    if (hint) {
        xtree_pages* page = inline_page(root);
        page->prev = nullptr;
        page->size = hint;
        page->used = 0;
        root->pages = page;
    }
    return root;
}

void free_root_data(xtree_root_t root) {
    free_entities(root);
    free_defaults(root);
    free_instructions(root);
    if (root->owns_source == -1) free(root->source);
    root->owns_source = 0;
    free(root->utf8);
    xtree_t tag = &root->xml;
    xtree_free_attr(tag->attributes);
    if (tag->flags & XTREE_OWNS_TEXT) free(tag->text);
    if (tag->flags & XTREE_OWNS_NAME) free(tag->name);
    free_pages(root);
    free(root);
}

xtree_root_t root_of(xtree_t tag) {
    if (!tag) return nullptr;
    while (tag->parent)
        tag = tag->parent;
    return tag->kind == kRoot ? reinterpret_cast<xtree_root_t>(tag) : nullptr;
}

void mark_edited(xtree_t tag) {
    if (xtree_root_t root = root_of(tag)) root->tags_plain = false;
}

char** defaults_entry(char*** defaults, const char* tag_name) {
    if (!defaults || !tag_name) return nullptr;
    return defaults[find_entry(defaults, tag_name)];
}

size_t find_entry(char*** table, const char* key) {
    size_t n = 0;
    while (table[n] && strcmp(table[n][0], key) != 0)
        n++;
    return n;
}

size_t append_entry(char***& table, char** entry) {
    size_t n = 0;
    while (table[n])
        n++;
    char*** grown = table == reinterpret_cast<char***>(XTREE_NIL) ? nullptr : table;
    grown = static_cast<char***>(realloc(grown, (n + 2) * sizeof(char**)));
    grown[n] = entry;
    grown[n + 1] = nullptr;
    table = grown;
    return n;
}

}  // namespace xtree_impl

xtree_t xtree_new(const char* name) {
    return &new_root(name, 0)->xml;
}

xtree_t xtree_add_child(xtree_t parent, const char* name, size_t offset) {
    if (!parent) return nullptr;
    auto* tag = static_cast<xtree_t>(malloc(sizeof(xtree)));
    memset(tag, 0, sizeof(xtree));
    tag->name = const_cast<char*>(name);
    tag->attributes = XTREE_NIL;
    tag->text = empty_text;
    tag->kind = kHeapTag;
    return xtree_insert(tag, parent, offset);
}

void xtree_free(xtree_t tag) {
    free_chain(tag);
}

void xtree_free_attr(char** attr) {
    if (!attr || list_kind(attr) == kNilList) return;
    size_t count = attr_count(attr);
    char* owners = attr_owners(attr, count);
    for (size_t i = 0; i < count; i++) {
        if (owners[i] & XTREE_ATTR_NAME_OWNED) free(attr[2 * i]);
        if (owners[i] & XTREE_ATTR_VALUE_OWNED) free(attr[2 * i + 1]);
    }
    if (list_kind(attr) == kHeapList) {
        free(owners);
        free(attr - 1);
    }
}

bool is_space(char c) {
    return c == 0x08;
}
