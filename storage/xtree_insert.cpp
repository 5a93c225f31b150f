// Linking a tag into its parent's chains: `ordered` by offset, one `sibling` entry per name,
// `next` through the tags of one name. Tags with equal offsets keep their insertion order.
#include <cstring>

#include "storage/xtree_internal.h"

namespace {

bool same_name(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return strcmp(a, b) == 0;
}

void link_ordered(xtree_t tag, xtree_t parent, size_t offset) {
    xtree_t head = parent->child;
    if (head->offset > offset) {
        tag->ordered = head;
        parent->child = tag;
        return;
    }
    xtree_t at = head;
    while (at->ordered && at->ordered->offset <= offset)
        at = at->ordered;
    tag->ordered = at->ordered;
    at->ordered = tag;
}

// Puts a first-of-name tag into the sibling chain starting at `first`, after the last
// first-of-name tag whose offset is not above its own. When there is none the tag goes in
// front, where link_ordered has already made it the parent's child.
void link_sibling(xtree_t tag, xtree_t first, size_t offset) {
    xtree_t after = nullptr;
    for (xtree_t at = first; at && at->offset <= offset; at = at->sibling)
        after = at;
    if (!after) {
        tag->sibling = first;
        return;
    }
    tag->sibling = after->sibling;
    after->sibling = tag;
}

}  // namespace

xtree_t xtree_insert(xtree_t tag, xtree_t parent, size_t offset) {
    if (!tag) return nullptr;
    tag->offset = offset;
    tag->parent = parent;
    tag->next = tag->sibling = tag->ordered = nullptr;
    if (!parent) return tag;
    xtree_impl::mark_edited(parent);
    xtree_t old_head = parent->child;
    if (!old_head) {
        parent->child = tag;
        return tag;
    }
    link_ordered(tag, parent, offset);

    xtree_t before = nullptr;  // the group's predecessor in the sibling chain
    xtree_t group = old_head;
    while (group && !same_name(group->name, tag->name)) {
        before = group;
        group = group->sibling;
    }
    xtree_t first = old_head;  // start of the sibling chain
    if (group && group->offset <= offset) {
        while (group->next && group->next->offset <= offset)
            group = group->next;
        tag->next = group->next;
        group->next = tag;
        return tag;
    }
    if (group) {
        // The new tag comes first of its name: the old first leaves the sibling chain.
        if (before)
            before->sibling = group->sibling;
        else
            first = group->sibling;
        group->sibling = nullptr;
        tag->next = group;
    }
    link_sibling(tag, first, offset);
    return tag;
}
