// Cutting a tag out of its parent's chains. When the first tag of a name goes, its
// follower takes its place in the sibling chain at the follower's own place in document
// order, so the chain keeps listing the first tags of each name in document order.
#include <cstring>

#include "storage/xtree_internal.h"

namespace {

bool same_name(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return strcmp(a, b) == 0;
}

// Unlinks `tag` from the ordered chain; false when it is not in it.
bool unlink_ordered(xtree_t parent, xtree_t tag) {
    if (parent->child == tag) {
        parent->child = tag->ordered;
        return true;
    }
    for (xtree_t t = parent->child; t; t = t->ordered) {
        if (t->ordered == tag) {
            t->ordered = tag->ordered;
            return true;
        }
    }
    return false;
}

// Links a new first-of-name tag into the sibling chain `chain` after the last first-of-name
// tag that precedes it in the ordered chain.
void link_in_document_order(xtree_t parent, xtree_t chain, xtree_t tag) {
    xtree_t after = nullptr;
    xtree_t pending = chain;  // the next first-of-name tag the ordered walk will meet
    for (xtree_t t = parent->child; t && t != tag; t = t->ordered) {
        if (t == pending) {
            after = t;
            pending = t->sibling;
        }
    }
    if (!after) {
        tag->sibling = chain;
    } else {
        tag->sibling = after->sibling;
        after->sibling = tag;
    }
}

// Unlinks `tag` from its name group; `head` is where the sibling chain started.
void unlink_group(xtree_t parent, xtree_t head, xtree_t tag) {
    xtree_t before = nullptr;
    xtree_t first = head;
    while (first && !same_name(first->name, tag->name)) {
        before = first;
        first = first->sibling;
    }
    if (!first) return;
    if (first != tag) {
        for (xtree_t t = first; t->next; t = t->next) {
            if (t->next == tag) {
                t->next = tag->next;
                return;
            }
        }
        return;
    }
    xtree_t chain = before ? head : tag->sibling;
    if (before) before->sibling = tag->sibling;
    xtree_t follower = tag->next;
    if (!follower) return;
    follower->sibling = nullptr;
    link_in_document_order(parent, chain, follower);
}

}  // namespace

xtree_t xtree_cut(xtree_t tag) {
    if (!tag) return nullptr;
    xtree_t parent = tag->parent;
    if (parent) {
        xtree_t head = parent->child;
        if (unlink_ordered(parent, tag)) unlink_group(parent, head, tag);
    }
    tag->next = tag->sibling = tag->ordered = nullptr;
    return tag;
}
