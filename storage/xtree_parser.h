// The parser's state while it walks one buffer: the stack of open tags with the tails of
// their chains, the character runs each open tag has collected, and the attributes of the
// start tag being read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/xtree_internal.h"

namespace xtree_impl {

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
    void push(const T& value) {
        if (size_ == capacity_) grow();
        data_[size_++] = value;
    }
    T& operator[](size_t i) { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    T* data() { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void resize_down(size_t n) { size_ = n; }

private:
    void grow() {
        capacity_ *= 2;
        T* grown = static_cast<T*>(malloc(capacity_ * sizeof(T)));
        memcpy(static_cast<void*>(grown), data_, size_ * sizeof(T));
        if (data_ != inline_) free(data_);
        data_ = grown;
    }
    T inline_[N];
    T* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = N;
};

// One character run of an open tag; joined into the tag's text when the tag closes.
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

// An open tag.
struct Frame {
    xtree_t tag;
    size_t text_len;      // length of its text so far: the offset of its next subtag
    size_t runs_begin;    // its runs are runs[runs_begin...]
    size_t groups_begin;  // its subtags' name groups are groups[groups_begin...]
    size_t last_group;    // the group of its last subtag
    xtree_t last_child;   // the tail of its ordered chain
};

class Parser {
public:
    Parser(xtree_root_t root, char* text, size_t len);
    ~Parser();
    void run();

private:
    // Markup after '<' (p just past it); each returns where character content may begin,
    // or null after recording an error.
    char* markup(char* p);
    char* start_tag(char* p);
    char* end_tag(char* p);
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
    void open_tag(char* name, size_t len, char** attributes, bool closes);
    void close_tag();
    void append_child(Frame& f, xtree_t tag, size_t len);

    // Character content.
    char* content(char* p);
    void add_run(char* text, size_t len, bool heap);
    void finish_text(Frame& f);
    void finish();

    // Where the construct ending at p closed: past it, or at the end of the text.
    char* close_at(char* p) {
        if (!*p) return p;
        *p = 0;
        return p + 1;
    }
    // True at the zero that replaced the input's last byte when that byte was '>'.
    bool end_is_gt(const char* p) const { return p == last_ && end_byte_ == '>' && !*p; }
    bool has_current() const { return !frames_.empty() && root_->xml.name; }
    char* fail(const char* at, const char* fmt, const char* arg = nullptr);

    xtree_root_t root_;
    char* text_;
    char* last_;  // the input's last byte, now a zero
    char end_byte_;
    ExpansionBudget budget_;
    SmallStack<Frame, 32> frames_;
    SmallStack<Group, 64> groups_;
    SmallStack<Run, 32> runs_;
    SmallStack<char*, 32> attrs_;  // name, value, ... of the start tag being read
    SmallStack<char, 16> owners_;  // their ownership bytes
};

}  // namespace xtree_impl
