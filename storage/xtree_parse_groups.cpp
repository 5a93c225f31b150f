// The name groups of a tag's subtags (the sibling chain of first tags and their next
// chains). The few names most tags have are searched as each subtag arrives. A tag with
// many distinct subtag names first takes every subtag into its sibling chain, as if each
// had a new name, and when it closes one pass over a hash table of the names moves the
// repeated ones into their next chains; so a parent with any number of different names
// still parses in linear time.
//
// One table slot per name is the one random access of that pass, so it runs in a tight
// loop that asks for the slots some subtags ahead: the memory fetches of many names overlap
// instead of each stalling the parse in turn.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_parser.h"

namespace xtree_impl {

namespace {

constexpr size_t kLookAhead = 32;       // subtags between asking for a slot and using it
constexpr size_t kLargestBlock = 4096;  // pending subtags

bool same_text(const char* a, const char* b) {
    while (*a && *a == *b)
        a++, b++;
    return *a == *b;
}

// Open addressing over 32-bit slots: a slot holds its group's number (from 1; 0 marks an
// empty slot) in its low `bits_` bits and, above them, the name's hash bits below those that
// chose its place, so that passing another name's slot reads nothing else. Small slots keep
// the table, the one thing the pass reads at random, in as few cache lines as can be.
class NameTable {
public:
    // A tag cannot have 2^31 subtags: their records alone would fill 160 GB.
    explicit NameTable(size_t names)
        : bits_(std::min(int(std::bit_width(2 * names - 1)), 31)),  // at most half full
          slots_(static_cast<uint32_t*>(calloc(size_t(1) << bits_, sizeof(uint32_t)))),
          last_(static_cast<xtree_t*>(malloc(names * sizeof(xtree_t)))) {}
    ~NameTable() {
        free(slots_);
        free(last_);
    }
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    void prefetch(uint32_t hash) const { __builtin_prefetch(&slots_[home(hash)], 1); }

    // The last tag so far of the tag's name, which it replaces; null for a new name.
    xtree_t last_of(xtree_t tag, uint32_t hash) {
        uint32_t mask = (uint32_t(1) << bits_) - 1;
        uint32_t rest = hash << bits_;
        uint32_t slot = home(hash);
        for (; uint32_t s = slots_[slot]; slot = (slot + 1) & mask) {
            if ((s & ~mask) != rest) continue;
            xtree_t& last = last_[(s & mask) - 1];
            if (!same_text(last->name, tag->name)) continue;
            xtree_t previous = last;
            last = tag;
            return previous;
        }
        last_[groups_] = tag;
        slots_[slot] = rest | ++groups_;
        return nullptr;
    }

private:
    uint32_t home(uint32_t hash) const { return hash >> (32 - bits_); }  // the best mixed bits

    int bits_;
    uint32_t* slots_;
    xtree_t* last_;  // per group: its last tag so far
    uint32_t groups_ = 0;
};

// Walks the pending subtags in order.
class PendingCursor {
public:
    explicit PendingCursor(PendingBlock* block) : block_(block) { skip_empty(); }
    explicit operator bool() const { return block_ != nullptr; }
    const PendingTag& operator*() const { return block_->tags()[at_]; }
    void advance() {
        at_++;
        skip_empty();
    }

private:
    void skip_empty() {
        while (block_ && at_ == block_->used) {
            block_ = block_->next;
            at_ = 0;
        }
    }
    PendingBlock* block_;
    size_t at_ = 0;
};

// Moves the tags whose name came before out of the sibling chain (where every tag stands
// until now) and onto the next chain of that name, in document order.
void group_subtags(PendingBlock* pending, size_t count) {
    NameTable table(count);
    PendingCursor ahead(pending);
    for (size_t i = 0; i < kLookAhead && ahead; i++, ahead.advance())
        table.prefetch((*ahead).hash);
    xtree_t kept = nullptr;  // the last tag left in the sibling chain; the first always is
    for (PendingCursor at(pending); at; at.advance()) {
        if (ahead) {
            table.prefetch((*ahead).hash);
            ahead.advance();
        }
        xtree_t tag = (*at).tag;
        if (xtree_t previous = table.last_of(tag, (*at).hash)) {
            previous->next = tag;
            kept->sibling = tag->sibling;
            tag->sibling = nullptr;
        } else {
            kept = tag;
        }
    }
}

}  // namespace

size_t Parser::find_group(const Frame& f, uint64_t key, size_t len, const char* name) {
    const Group* groups = groups_.data();
    size_t n = groups_.size();
    for (size_t i = f.groups_begin; i < n; i++)
        if (groups[i].key == key &&
            same_name(key, groups[i].len, groups[i].first->name, key, len, name))
            return i;
    return n;
}

void Parser::add_pending_block(Frame& f) {
    PendingBlock* last = f.pending_last;
    size_t capacity = last ? std::min<size_t>(2 * last->capacity, kLargestBlock) : 64;
    auto* fresh =
        static_cast<PendingBlock*>(malloc(sizeof(PendingBlock) + capacity * sizeof(PendingTag)));
    fresh->next = nullptr;
    fresh->used = 0;
    fresh->capacity = capacity;
    (last ? last->next : f.pending_first) = fresh;
    f.pending_last = fresh;
}

// The frame's subtags so far leave their groups for the pending list and the sibling chain
// of all subtags.
void Parser::group_at_close(Frame& f) {
    f.grouped_at_close = true;
    f.pending_count = 0;
    f.pending_first = f.pending_last = nullptr;
    groups_.resize_down(f.groups_begin);
    for (xtree_t tag = f.tag->child; tag; tag = tag->ordered) {
        size_t len = strlen(tag->name);
        uint64_t hash = whole_name_hash(name_key(tag->name, len), len, tag->name);
        add_pending(f, tag, uint32_t(hash >> 32));
        tag->next = nullptr;
        tag->sibling = tag->ordered;
    }
}

void Parser::group_pending(Frame& f) {
    group_subtags(f.pending_first, f.pending_count);
    for (PendingBlock* block = f.pending_first; block;) {
        PendingBlock* next = block->next;
        free(block);
        block = next;
    }
}

}  // namespace xtree_impl
