// Which of a tag's attribute names come first of their name: the writer writes only those,
// as lookups find only them. Linear in the number of names, however many a tag has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace xtree_impl {

class FirstOfName {
public:
    // `names(i)` gives name i of `count`, in the order they are written.
    template <class Names>
    FirstOfName(size_t count, Names names) : count_(count) {
        if (count > kCompared) {
            many_.resize(count);
            manyFirst_.assign(count, 1);
        }
        const char** to = count > kCompared ? many_.data() : few_;
        for (size_t i = 0; i < count; i++)
            to[i] = names(i);
        if (count > kCompared)
            hashNames();
        else
            comparePairs();
    }

    bool operator[](size_t i) const { return count_ > kCompared ? manyFirst_[i] : fewFirst_[i]; }

private:
    // Up to this many names, comparing every pair is cheapest, and nothing is allocated.
    static constexpr size_t kCompared = 16;

    void comparePairs();
    void hashNames();

    size_t count_;
    const char* few_[kCompared];
    bool fewFirst_[kCompared];
    std::vector<const char*> many_;
    std::vector<uint8_t> manyFirst_;
};

}  // namespace xtree_impl
