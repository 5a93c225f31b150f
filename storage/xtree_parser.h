// The parser's state while it walks one buffer: the stack of open tags with the tails of
// their chains, the character runs each open tag has collected, and the attributes of the
// start tag being read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

// The parser's common path is one loop: its steps are inlined into it.
#define XTREE_HOT __attribute__((always_inline)) inline

namespace xtree_impl {

constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

// A stack of trivially copyable values: `N` of them inline, then on the heap.
template <class T, size_t N>
class SmallStack {
public:
    SmallStack() = default;
    SmallStack(const SmallStack&) = delete;
    SmallStack& operator=(const SmallStack&) = delete;
    ~SmallStack() {
        if (data_ != inline_) free(data_);
    }
    void push(const T& value) { emplace() = value; }
    // A new slot at the top, left for the caller to fill.
    T& emplace() {
        if (size_ == capacity_) grow();
        return data_[size_++];
    }
    T& operator[](size_t i) { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    T* data() { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void resize_down(size_t n) { size_ = n; }

private:
    // realloc can often grow a large stack where it stands, or remap it, instead of copying.
    void grow() {
        capacity_ *= 2;
        if (data_ != inline_) {
            data_ = static_cast<T*>(realloc(static_cast<void*>(data_), capacity_ * sizeof(T)));
            return;
        }
        data_ = static_cast<T*>(malloc(capacity_ * sizeof(T)));
        memcpy(static_cast<void*>(data_), inline_, size_ * sizeof(T));
    }
    T inline_[N];
    T* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = N;
};

// One character run of an open tag.
struct Run {
    char* text;
    size_t len;
    bool heap;  // malloc'd by decoding
};

// The tags of one name under an open tag: the first (in the sibling chain) and the last
// (the tail of its next chain). `key` holds the name's first bytes for a quick compare.
struct Group {
    uint64_t key;
    size_t len;
    xtree_t first;
    xtree_t last;
};

// A subtag of a tag grouped at close, with the top half of its whole name's hash.
struct PendingTag {
    xtree_t tag;
    uint32_t hash;
};

// The subtags of a tag grouped at close, in blocks that never move (a tag may have millions).
struct PendingBlock {
    PendingBlock* next;
    size_t used;
    size_t capacity;
    PendingTag* tags() { return reinterpret_cast<PendingTag*>(this + 1); }  // `capacity` of them
};

// An open tag.
struct Frame {
    xtree_t tag;
    uint64_t key;  // the first bytes of its name, for a quick compare with end tags
    size_t name_len;
    size_t text_len;        // length of its text so far: the offset of its next subtag
    Run first;              // its first run; text is null while there is none
    char* joined;           // with a second run: all its runs so far, in the pages, else null
    size_t joined_size;     // the bytes that block holds
    size_t groups_begin;    // its subtags' name groups are groups[groups_begin...]
    size_t last_group;      // the group of its last subtag
    xtree_t last_child;     // the tail of its ordered chain
    uint64_t name_bits[2];  // one bit per hashed subtag name: a clear bit means a new name
    // Too many subtag names to search: its subtags are grouped by name when it closes. Until
    // then they are listed in these blocks, and their sibling chain is the ordered one.
    bool grouped_at_close;
    size_t pending_count;
    PendingBlock* pending_first;
    PendingBlock* pending_last;
};

class Parser {
public:
    Parser(xtree_root_t root, char* text, size_t len);
    ~Parser();
    void run();

private:
    // Each construct starts just past its '<' and returns where character content may
    // begin, or null after recording an error.
    char* start_tag(char* p);
    char* end_tag(char* p);
    bool matches_open_name(const char* name) const;
    char* markup(char* p);  // everything but tags
    char* comment(char* p);
    char* cdata(char* p);
    char* doctype(char* p);
    char* instruction(char* p);
    // The first `mark` (two bytes) followed by '>', or by the end byte '>' at the very end.
    char* find_closed(char* from, const char* mark);

    // Start tags.
    bool read_attributes(char*& p, const char* tag_name);
    char* read_value(char* p, char mode, char** value, bool* heap);
    char** take_attributes();
    void drop_attributes();
    void open_tag(char* name, uint64_t key, size_t len, char** attributes, bool closes);
    void close_tag();
    void append_child(Frame& f, xtree_t tag, uint64_t key, size_t len);
    size_t find_group(const Frame& f, uint64_t key, size_t len, const char* name);
    void group_at_close(Frame& f);
    static void add_pending(Frame& f, xtree_t tag, uint32_t hash);
    static void add_pending_block(Frame& f);
    void end_frame(Frame& f);  // its text and, when they wait, its subtags' name groups
    void group_pending(Frame& f);

    // Character content.
    char* content(char* p);
    char* content_with_entities(char* p);
    void add_run(char* text, size_t len, bool heap);  // len > 0
    void finish_text(Frame& f);
    void join_run(Frame& f, char* text, size_t len, bool heap);
    void join_run_slowly(Frame& f, char* text, size_t len, bool heap);
    void finish();

    // Where the construct ending at p closed: past it, or at the end of the text.
    char* close_at(char* p) {
        if (!*p) return p;
        *p = 0;
        return p + 1;
    }
    // True at the zero that replaced the input's last byte when that byte was '>'.
    bool end_is_gt(const char* p) const { return p == last_ && end_byte_ == '>' && !*p; }
    // The first (up to) 8 bytes of a name of `len` bytes, as one number.
    uint64_t name_key(const char* name, size_t len) const {
        uint64_t key = 0;
        if (name + 8 <= last_ + 1) {  // reading 8 bytes stays inside the buffer
            memcpy(&key, name, 8);
            if (len < 8) key &= (uint64_t(1) << (8 * len)) - 1;
        } else {
            memcpy(&key, name, len < 8 ? len : 8);
        }
        return key;
    }
    static uint64_t name_hash(uint64_t key, size_t len) { return (key ^ len) * kHashMultiplier; }
    // The hash of the whole name: its key, then the bytes after the first 8.
    static uint64_t whole_name_hash(uint64_t key, size_t len, const char* name) {
        uint64_t hash = name_hash(key, len);
        for (size_t i = 8; i < len; i += 8) {
            uint64_t word = 0;
            memcpy(&word, name + i, len - i < 8 ? len - i : 8);
            hash = (hash ^ word) * kHashMultiplier;
        }
        return hash;
    }
    // The filter bit of a name: a word (0 or 1) and a bit in it.
    static uint64_t& filter_word(Frame& f, uint64_t hash) { return f.name_bits[hash >> 63]; }
    static uint64_t filter_bit(uint64_t hash) { return uint64_t(1) << ((hash >> 57) & 63); }
    void pop_frame() {  // the frames are contiguous: the parent is the one below
        size_t n = frames_.size() - 1;
        frames_.resize_down(n);
        current_ = n ? current_ - 1 : nullptr;
    }
    char* fail(const char* at, const char* fmt, const char* arg = nullptr);

    xtree_root_t root_;
    char* text_;
    char* last_;  // the input's last byte, now a zero
    char end_byte_;
    ExpansionBudget budget_;
    Frame* current_ = nullptr;  // the open tag receiving content; null before and after the root
    SmallStack<Frame, 32> frames_;
    SmallStack<Group, 64> groups_;
    SmallStack<char*, 32> attrs_;  // name, value, ... of the start tag being read
    SmallStack<char, 16> owners_;  // their ownership bytes
};

XTREE_HOT void Parser::add_run(char* text, size_t len, bool heap) {
    Frame& f = *current_;
    if (!f.first.text)
        f.first = Run{text, len, heap};
    else
        join_run(f, text, len, heap);
    f.text_len += len;
}

// Appends a run to the tag's joined text.
XTREE_HOT void Parser::join_run(Frame& f, char* text, size_t len, bool heap) {
    if (heap || f.text_len + len >= f.joined_size) return join_run_slowly(f, text, len, heap);
    memcpy(f.joined + f.text_len, text, len);
}

XTREE_HOT void Parser::add_pending(Frame& f, xtree_t tag, uint32_t hash) {
    PendingBlock* block = f.pending_last;
    if (!block || block->used == block->capacity) {
        add_pending_block(f);
        block = f.pending_last;
    }
    block->tags()[block->used++] = PendingTag{tag, hash};
    f.pending_count++;
}

XTREE_HOT void Parser::end_frame(Frame& f) {
    finish_text(f);
    if (f.grouped_at_close) group_pending(f);
}

XTREE_HOT void Parser::finish_text(Frame& f) {
    Run& first = f.first;
    if (!first.text) return;
    if (f.joined) {
        f.joined[f.text_len] = 0;
        f.tag->text = f.joined;
        return;
    }
    // One run: it stays where it is.
    if (first.heap) {
        f.tag->flags |= XTREE_OWNS_TEXT;
        root_->tags_plain = false;
    } else
        first.text[first.len] = 0;  // the '<' after the run, or inside it
    f.tag->text = first.text;
}

// Whether two names, each given by its key, length and text, are the same.
inline bool same_name(uint64_t key_a, size_t len_a, const char* a, uint64_t key_b, size_t len_b,
                      const char* b) {
    if (key_a != key_b || len_a != len_b) return false;
    for (size_t i = 8; i < len_a; i++)  // names are short: no call to memcmp
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace xtree_impl
