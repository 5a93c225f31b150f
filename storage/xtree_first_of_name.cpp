// First-of-name marking for many attributes: a bitmap of name hashes (small enough to stay in
// the cache) picks out the few names that share a hash bucket with another; only those go
// through an exact hash table.
#include "storage/xtree_first_of_name.h"

#include <cstring>

namespace xtree_impl {

namespace {

uint32_t hashOf(const char* name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (; *name; name++)
        hash = (hash ^ uint8_t(*name)) * 16777619u;
    return hash;
}

size_t powerOfTwoAtLeast(size_t n) {
    size_t size = 64;
    while (size < n)
        size *= 2;
    return size;
}

class Bitmap {
public:
    explicit Bitmap(size_t bits) : words_(bits / 64, 0) {}
    bool test(size_t bit) const { return (words_[bit / 64] >> (bit % 64)) & 1; }
    void set(size_t bit) { words_[bit / 64] |= uint64_t(1) << (bit % 64); }

private:
    std::vector<uint64_t> words_;
};

}  // namespace

void FirstOfName::comparePairs() {
    for (size_t i = 0; i < count_; i++) {
        fewFirst_[i] = true;
        for (size_t j = 0; j < i && fewFirst_[i]; j++)
            fewFirst_[i] = strcmp(few_[j], few_[i]) != 0;
    }
}

void FirstOfName::hashNames() {
    size_t count = count_;
    size_t bits = powerOfTwoAtLeast(8 * count);  // about one name in eight shares a bucket
    Bitmap seen(bits), shared(bits);
    std::vector<uint32_t> hashes(count);
    size_t sharing = 0;
    for (size_t i = 0; i < count; i++) {
        hashes[i] = hashOf(many_[i]);
        size_t bucket = hashes[i] & (bits - 1);
        if (seen.test(bucket)) {
            shared.set(bucket);
            sharing++;
        }
        seen.set(bucket);
    }
    // Names in a shared bucket, compared exactly: open addressing over (hash, index + 1).
    struct Slot {
        uint32_t hash, name;
    };
    std::vector<Slot> slots(powerOfTwoAtLeast(4 * sharing), Slot{0, 0});
    size_t mask = slots.size() - 1;
    for (size_t i = 0; i < count; i++) {
        if (!shared.test(hashes[i] & (bits - 1))) continue;
        for (size_t at = (hashes[i] >> 7) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (!slot.name) {
                slot = {hashes[i], uint32_t(i + 1)};
                break;
            }
            if (slot.hash == hashes[i] && strcmp(many_[slot.name - 1], many_[i]) == 0) {
                manyFirst_[i] = 0;
                break;
            }
        }
    }
}

}  // namespace xtree_impl
