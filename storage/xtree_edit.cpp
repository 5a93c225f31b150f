// Editing a tag: its text, its flags, and its attributes (set, added or removed, with the
// ownership of names and values handed over through XTREE_TAKES_ATTR).
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

using namespace xtree_impl;

namespace {

// Makes room for one more pair: a heap list with `count` + 1 pairs (the new pair unset).
char** grow_attributes(xtree_t tag, size_t count) {
    char** old = tag->attributes;
    size_t words = 2 * (count + 1) + 3;  // list kind, pairs, null, ownership text
    char** block;
    char* owners;
    if (list_kind(old) == kHeapList) {
        owners = static_cast<char*>(realloc(attr_owners(old, count), count + 2));
        block = static_cast<char**>(realloc(old - 1, words * sizeof(char*)));
    } else {  // lists from the document's pages and XTREE_NIL are copied
        owners = static_cast<char*>(malloc(count + 2));
        memcpy(owners, count ? attr_owners(old, count) : "", count);
        block = static_cast<char**>(malloc(words * sizeof(char*)));
        block[0] = reinterpret_cast<char*>(kHeapList);
        memcpy(block + 1, old, 2 * count * sizeof(char*));
    }
    char** list = block + 1;
    list[2 * count + 2] = nullptr;
    attr_owners(list, count + 1) = owners;
    owners[count + 1] = 0;
    tag->attributes = list;
    return list;
}

void remove_pair(xtree_t tag, size_t i, size_t count) {
    char** list = tag->attributes;
    char* owners = attr_owners(list, count);
    if (owners[i] & XTREE_ATTR_NAME_OWNED) free(list[2 * i]);
    memmove(list + 2 * i, list + 2 * i + 2, (2 * (count - i - 1) + 2) * sizeof(char*));
    memmove(owners + i, owners + i + 1, count - i);
    if (list_kind(list) != kHeapList) return;
    owners = static_cast<char*>(realloc(owners, count));
    list = static_cast<char**>(realloc(list - 1, (2 * count + 1) * sizeof(char*))) + 1;
    attr_owners(list, count - 1) = owners;
    tag->attributes = list;
}

}  // namespace

xtree_t xtree_set_txt(xtree_t tag, const char* txt) {
    if (!tag) return nullptr;
    if (tag->flags & XTREE_OWNS_TEXT) free(tag->text);
    tag->flags &= short(~XTREE_OWNS_TEXT);
    tag->text = txt ? const_cast<char*>(txt) : empty_text;
    return tag;
}

xtree_t xtree_set_flag(xtree_t tag, short flag) {
    if (!tag) return nullptr;
    tag->flags |= flag;
    mark_edited(tag);
    return tag;
}

xtree_t xtree_set_attr(xtree_t tag, const char* name, const char* value) {
    if (!tag || !name) return tag;
    mark_edited(tag);
    bool take = tag->flags & XTREE_TAKES_ATTR;
    char** list = tag->attributes;
    size_t count = attr_count(list);
    size_t i = 0;
    while (i < count && strcmp(list[2 * i], name) != 0)
        i++;
    if (i == count) {
        if (!value) return tag;
        list = grow_attributes(tag, count++);
        list[2 * i] = const_cast<char*>(name);
        attr_owners(list, count)[i] = take ? XTREE_ATTR_NAME_OWNED : XTREE_ATTR_BORROWED;
    } else if (take) {
        free(const_cast<char*>(name));
    }
    char* owners = attr_owners(list, count);
    if (owners[i] & XTREE_ATTR_VALUE_OWNED) free(list[2 * i + 1]);
    owners[i] =
        take ? char(owners[i] | XTREE_ATTR_VALUE_OWNED) : char(owners[i] & ~XTREE_ATTR_VALUE_OWNED);
    if (value)
        list[2 * i + 1] = const_cast<char*>(value);
    else
        remove_pair(tag, i, count);
    tag->flags &= short(~XTREE_TAKES_ATTR);
    return tag;
}
