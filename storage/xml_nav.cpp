// Navigation, building and freeing of trees for game code.
#include "storage/xml_nav.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/file_utils.h"
#include "storage/fs.h"

// Wraps the tree functions so that game code can chain lookups without checking each step, since a
// null result is accepted by the next call. The building and parsing functions also settle
// ownership, so that freeing a tree releases the names and buffers handed to it.
xtree* xml_child(xtree* tag, const char* name) {
    return tag && name ? xtree_child(tag, name) : nullptr;
}

xtree* xml_child_first(xtree* tag) {
    return tag ? tag->child : nullptr;
}
xtree* xml_next(xtree* tag) {
    return tag ? tag->next : nullptr;
}
xtree* xml_sibling(xtree* tag) {
    return tag ? tag->sibling : nullptr;
}
xtree* xml_ordered(xtree* tag) {
    return tag ? tag->ordered : nullptr;
}
xtree* xml_idx(xtree* tag, int index) {
    return xtree_idx(tag, index);
}

xtree* xml_idSibling(xtree* tag, int n) {
    // The cast turns a negative n into a huge count, so the walk runs off the chain: with three
    // tags, n = 2 gives the third, while 3 and -1 give null.
    for (unsigned steps = static_cast<unsigned>(n); tag && steps > 0; --steps)
        tag = tag->sibling;
    return tag;
}

xtree* xml_lastSibling(xtree* tag) {
    while (tag && tag->sibling)
        tag = tag->sibling;
    return tag;
}

engine::String* xml_name(xtree* tag) {
    return tag && tag->name ? engine::String::create(tag->name) : nullptr;
}

xtree* xml_new(const char* name) {
    return name ? xtree_new(name) : nullptr;
}

xtree* xml_add_child(xtree* tag, const char* name, size_t offset) {
    if (!tag) return nullptr;
    if (!name) return tag;
    xtree* child = xtree_add_child(tag, strdup(name), offset);
    // xtree_add_child only borrows the name; without this flag the copy would never be freed.
    return xtree_set_flag(child, XTREE_OWNS_NAME);
}

char* xml_toxml(xtree* tag) {
    return xtree_toxml(tag);
}

void xml_remove(xtree* tag) {
    if (!tag) return;
    // Cutting comes first because xtree_free also frees the later tags of the ordered chain.
    xtree_free(xtree_cut(tag));
}

void xml_free(xtree* tag) {
    xtree_free(tag);
}

engine::String* xml_error(xtree* tag) {
    if (!tag) return nullptr;
    const char* error = xtree_error(tag);
    return *error ? engine::String::create(error) : nullptr;
}

xtree* xml_parse_file(const char* name) {
    if (!name) return nullptr;
    size_t size = 0;
    unsigned char* bytes = FS::getFileData(name, &size);
    if (!bytes) return nullptr;
    // The document now owns the bytes, so they are not freed here, even when parsing fails.
    return xtree_create_with_buf(reinterpret_cast<char*>(bytes), size, nullptr);
}
