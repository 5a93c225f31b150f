// Lookups: subtags by name and index, path lookups, attributes with their declared
// defaults, processing instructions and the document's error.
#include <cstring>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

xtree_t xtree_child(xtree_t tag, const char* name) {
    if (!tag || !name) return nullptr;
    xtree_t t = tag->child;
    while (t && !(t->name && strcmp(name, t->name) == 0))
        t = t->sibling;
    return t;
}

xtree_t xtree_idx(xtree_t tag, int idx) {
    if (idx < 0) return nullptr;  // taken as unsigned: longer than any chain
    for (; tag && idx; idx--)
        tag = tag->next;
    return tag;
}

xtree_t xtree_idx_or_last(xtree_t tag, int idx) {
    if (!tag) return nullptr;
    for (unsigned n = unsigned(idx); n && tag->next; n--)
        tag = tag->next;
    return tag;
}

const char* xtree_attr(xtree_t tag, const char* name) {
    if (!tag || !name) return nullptr;
    char** list = tag->attributes;
    for (size_t i = 0; list[i]; i += 2)
        if (strcmp(list[i], name) == 0) return list[i + 1];
    xtree_root_t root = root_of(tag);
    char** entry = root ? defaults_entry(root->defaults, tag->name) : nullptr;
    for (size_t j = 1; entry && entry[j]; j += 3)
        if (strcmp(entry[j], name) == 0) return entry[j + 1];
    return nullptr;
}

xtree_t xtree_vget(xtree_t tag, va_list ap) {
    for (;;) {
        const char* name = va_arg(ap, const char*);
        if (!name || !*name) return tag;
        int idx = va_arg(ap, int);
        tag = xtree_child(tag, name);
        if (idx < 0 || !tag) return tag;
        tag = xtree_idx(tag, idx);
    }
}

xtree_t xtree_get(xtree_t tag, ...) {
    va_list ap;
    va_start(ap, tag);
    xtree_t found = xtree_vget(tag, ap);
    va_end(ap);
    return found;
}

const char** xtree_pi(xtree_t tag, const char* target) {
    auto nil = const_cast<const char**>(XTREE_NIL);
    xtree_root_t root = root_of(tag);
    if (!root || !target) return nil;
    char** entry = root->instructions[find_entry(root->instructions, target)];
    if (entry) return const_cast<const char**>(entry + 1);
    return nil;
}

const char* xtree_error(xtree_t tag) {
    xtree_root_t root = root_of(tag);
    return root ? root->error : "";
}
