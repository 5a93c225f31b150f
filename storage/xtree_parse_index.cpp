// Finding the name group of a new subtag: a linear search over the few names most tags
// have, and a hash table for tags with many distinct subtag names, so that a parent with
// any number of different names still parses in linear time.
#include <bit>
#include <cstdlib>

#include "storage/xtree_parser.h"

namespace xtree_impl {

namespace {

// The top bits of the multiplicative hash: its low bits repeat for names that share a
// first byte.
size_t first_slot(uint64_t hash, size_t size) {
    return size_t(hash >> (64 - std::countr_zero(size)));
}

}  // namespace

size_t Parser::find_group(const Frame& f, uint64_t key, size_t len, const char* name) {
    const Group* groups = groups_.data();
    size_t n = groups_.size();
    if (!f.index) {
        for (size_t i = f.groups_begin; i < n; i++)
            if (groups[i].key == key &&
                same_name(key, groups[i].len, groups[i].first->name, key, len, name))
                return i;
        return n;
    }
    size_t mask = f.index_size - 1;
    for (size_t slot = first_slot(name_hash(key, len), f.index_size); f.index[slot];
         slot = (slot + 1) & mask) {
        const Group& g = groups[f.groups_begin + f.index[slot] - 1];
        if (same_name(g.key, g.len, g.first->name, key, len, name))
            return f.groups_begin + f.index[slot] - 1;
    }
    return n;
}

// Adds groups[group] to the frame's table, which is made (from all its groups) or doubled
// when it would be more than half full.
void Parser::index_group(Frame& f, size_t group) {
    size_t count = group - f.groups_begin + 1;
    size_t from = f.index ? group : f.groups_begin;
    if (!f.index || 2 * count > f.index_size) {
        size_t size = 64;
        while (size < 4 * count)
            size *= 2;
        drop_index(f);
        f.index = static_cast<uint32_t*>(calloc(size, sizeof(uint32_t)));
        f.index_size = size;
        from = f.groups_begin;
    }
    size_t mask = f.index_size - 1;
    for (size_t i = from; i <= group; i++) {
        size_t slot = first_slot(name_hash(groups_[i].key, groups_[i].len), f.index_size);
        while (f.index[slot])
            slot = (slot + 1) & mask;
        f.index[slot] = uint32_t(i - f.groups_begin + 1);
    }
}

void Parser::drop_index(Frame& f) {
    free(f.index);
    f.index = nullptr;
}

}  // namespace xtree_impl
